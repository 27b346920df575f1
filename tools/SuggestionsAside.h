#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform::spell {
class HunspellDictionary;
}

// A spelling session's suggestions made on a thread of their own: looking a
// word up can take a third of a second, which the window's thread must not
// wait for while a check asks about each word. The thread uses copies of the
// session's dictionaries (Hunspell's objects are not safe to share between
// threads), one question at a time; nothing ever waits for it: a question
// nobody wants any longer is dropped, and a thread still working when its
// asker is gone ends on its own.
class SuggestionsAside {
public:
    explicit SuggestionsAside(std::vector<std::unique_ptr<platform::spell::HunspellDictionary>> dictionaries);
    ~SuggestionsAside();
    SuggestionsAside(const SuggestionsAside&) = delete;
    SuggestionsAside& operator=(const SuggestionsAside&) = delete;

    // Up to count suggestions for word, as the session makes them. Each
    // question drops those before it not yet begun: their futures end
    // without a result.
    QFuture<QStringList> Ask(const QString& word, int count, int maxLength);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
