/*
 * Wraps a Hunspell engine for one dictionary, named by the base path that its .aff and .dic files
 * share. Load only checks that both files exist and can be opened. The engine is built on the
 * first spell or suggest, which also settles whether words cross as UTF-8 or as Latin-1.
 * SuggestFrom merges the suggestions of several dictionaries.
 */
#include "platform/spell/HunspellDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <hunspell/hunspell.hxx>

namespace platform::spell {

HunspellDictionary::HunspellDictionary(const QString& aff, const QString& dic) : m_aff(aff), m_dic(dic) {}

HunspellDictionary::~HunspellDictionary() = default;

std::unique_ptr<HunspellDictionary> HunspellDictionary::Load(const QString& base) {
    const QString aff = base + QStringLiteral(".aff");
    const QString dic = base + QStringLiteral(".dic");
    QFile affFile(aff);
    QFile dicFile(dic);
    // The files are opened only as a test and close when this returns; Hunspell reads them again
    // by path later.
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile() || !affFile.open(QIODevice::ReadOnly) ||
        !dicFile.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_unique<HunspellDictionary>(aff, dic);
}

std::unique_ptr<HunspellDictionary> HunspellDictionary::Copy() const {
    // The copy builds its own engine from the same paths on its first use.
    return std::make_unique<HunspellDictionary>(m_aff, m_dic);
}

bool HunspellDictionary::spell(const QString& word) {
    return hunspell().spell(encode(word));
}

QStringList HunspellDictionary::suggest(const QString& word) {
    QStringList result;
    // Results come back in the dictionary's encoding and are decoded the way encode() chose.
    for (const std::string& s : hunspell().suggest(encode(word)))
        result << (m_utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size())));
    return result;
}

QStringList
HunspellDictionary::SuggestFrom(const std::vector<std::unique_ptr<HunspellDictionary>>& dictionaries,
                                const QString& word, int count, int maxLength) {
    QStringList suggestions;
    const QString clean = word.trimmed();
    if (clean.isEmpty() || clean.size() > maxLength)
        return suggestions;
    for (const auto& dictionary : dictionaries) {
        // Earlier dictionaries come first: with count 3, A giving x, y and B giving y, z, w, the
        // result is x, y, z.
        for (const QString& suggestion : dictionary->suggest(clean)) {
            if (suggestions.size() >= count)
                break;
            if (suggestion.size() <= maxLength && !suggestions.contains(suggestion))
                suggestions << suggestion;
        }
    }
    return suggestions;
}

Hunspell& HunspellDictionary::hunspell() {
    if (!m_hunspell) {
        m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(m_aff).constData(),
                                                QFile::encodeName(m_dic).constData());
        const QString name = QString::fromStdString(m_hunspell->get_dict_encoding());
        const auto encoding = QStringConverter::encodingForName(name.toLatin1().constData());
        // An encoding name unknown to Qt counts as UTF-8; any other known encoding crosses as
        // Latin-1.
        m_utf8 = !encoding || *encoding == QStringConverter::Utf8;
    }
    return *m_hunspell;
}

std::string HunspellDictionary::encode(const QString& word) {
    hunspell(); // settles the encoding
    return m_utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

} // namespace platform::spell
