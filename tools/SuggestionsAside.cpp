#include "tools/SuggestionsAside.h"

#include "platform/spell/HunspellDictionary.h"

#include <QPromise>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using platform::spell::HunspellDictionary;

// What the askers' threads share: the dictionaries, used by one at a time,
// and the latest question, the only one still wanted.
struct SuggestionsAside::Shared {
    std::mutex turns;
    std::vector<std::unique_ptr<HunspellDictionary>> dictionaries;
    std::atomic<quint64> latest{0};
};

SuggestionsAside::SuggestionsAside(std::vector<std::unique_ptr<HunspellDictionary>> dictionaries)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->dictionaries = std::move(dictionaries);
}

// The threads still working hold the dictionaries until they end.
SuggestionsAside::~SuggestionsAside() = default;

QFuture<QStringList> SuggestionsAside::Ask(const QString& word, int count, int maxLength) {
    QPromise<QStringList> promise;
    QFuture<QStringList> future = promise.future();
    promise.start();
    const quint64 question = ++m_shared->latest;
    std::thread([shared = m_shared, question, word, count, maxLength,
                 promise = std::move(promise)]() mutable {
        const std::lock_guard<std::mutex> turn(shared->turns);
        if (shared->latest == question)
            promise.addResult(HunspellDictionary::SuggestFrom(shared->dictionaries, word, count, maxLength));
        promise.finish();
    }).detach();
    return future;
}
