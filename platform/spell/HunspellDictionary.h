#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Hunspell;

namespace platform::spell {

// One Hunspell dictionary with the encoding its ".aff" file declares. It is
// read on its first use, not when it is made: reading a dictionary takes
// tens of milliseconds, and the program opens its spelling session at
// start-up. Hunspell's objects are not safe to share between threads: one
// dictionary serves one thread at a time.
class HunspellDictionary {
public:
    HunspellDictionary(const QString& aff, const QString& dic);
    ~HunspellDictionary();

    // The dictionary whose ".aff" and ".dic" files share the path `base`
    // without their extension; null when either cannot be read.
    static std::unique_ptr<HunspellDictionary> Load(const QString& base);
    // A dictionary of the same files, not yet read: for another thread.
    std::unique_ptr<HunspellDictionary> Copy() const;

    // Whether the files have been read; reads them now (on the thread that
    // is to hand the dictionary on, while no other uses it).
    bool isRead() const { return m_hunspell != nullptr; }
    void read() { hunspell(); }

    bool spell(const QString& word);
    QStringList suggest(const QString& word);

    // Up to count suggestions for word (blanks around it left out) from the
    // dictionaries in turn, best first, each once and none longer than
    // maxLength; none for a word longer than that.
    static QStringList SuggestFrom(const std::vector<std::unique_ptr<HunspellDictionary>>& dictionaries,
                                   const QString& word, int count, int maxLength);

private:
    Hunspell& hunspell();
    std::string encode(const QString& word);

    QString m_aff;
    QString m_dic;
    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
};

} // namespace platform::spell
