/*
 * Tests the SSCE_ spelling functions against a tiny Hunspell dictionary written to a temporary
 * folder. It covers sessions, blocks checked word by word with their positions, the ignore
 * options, replacements that shift later words within a fixed block size, lexicons held in memory
 * or on disk, dictionary manifests and suggestions; one last test uses the system's default
 * dictionary. The fixture opens a session in SetUp and closes it in TearDown. reported() drives
 * the usual loop: open a block, check until SSCE_END_OF_BLOCK, step past each reported word, then
 * close the block.
 */
#include "platform/spell/Ssce.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::spell;

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    // An ASSERT inside a helper returns only from the helper, so the calling test still runs on
    // after a failed write.
    ASSERT_TRUE(testenv::writeFile(path, data)) << path.toStdString();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparisons against expected contents fail
    // instead of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A session over a small dictionary written here, so the results do not
// depend on the machine's dictionaries.
class SpellEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // SET UTF-8 lets "café" in the word list be read as one word; TRY lists the letters
        // Hunspell tries when building suggestions.
        writeFile(dir.filePath("tiny.aff"), "SET UTF-8\nTRY esiarntolcdugmfphbyvkwzqjx\n");
        // The first line is the word count, and it matches the twelve words that follow.
        writeFile(dir.filePath("tiny.dic"),
                  "12\nthe\ncat\nsat\non\nmat\nhouse\nhello\nworld\nword\nred\ncafé\nParis\n");
        // The path has no extension; the session looks for both tiny.aff and tiny.dic, and a
        // missing .dic makes it fail, as tested below.
        session = SSCE_OpenSession(dir.filePath("tiny"));
        ASSERT_GE(session, 0);
    }
    void TearDown() override { SSCE_CloseSession(session); }

    // Every reported word of a text: "word" or "word>other" for auto changes.
    QStringList reported(const QString& text) {
        QStringList words;
        // The block's size is ten units more than the text, leaving room for replacements to
        // lengthen it.
        const int block = SSCE_OpenBlock(session, text, int32_t(text.size()), int32_t(text.size()) + 10, 1);
        EXPECT_GE(block, 0);
        QString word, other;
        for (int result;
             (result = SSCE_CheckBlock(session, block, word, 64, other, 64)) != SSCE_END_OF_BLOCK;) {
            EXPECT_GE(result, 0);
            if (result < 0)
                break;
            // An automatic change is recorded as "word>replacement", so one list shows both kinds
            // of result.
            words << (result == SSCE_AUTO_CHANGE ? word + '>' + other : word);
            // Moves past the word just reported, so the next check starts after it.
            SSCE_NextBlockWord(session, block);
        }
        SSCE_CloseBlock(session, block);
        return words;
    }

    QTemporaryDir dir;
    int session = -1;
};

} // namespace

TEST(SpellEngineSession, MissingOrBrokenDictionaryGivesNegativeSession) {
    QTemporaryDir dir;
    EXPECT_LT(SSCE_OpenSession(dir.filePath("none")), 0);
    writeFile(dir.filePath("half.aff"), "SET UTF-8\n"); // no ".dic"
    EXPECT_LT(SSCE_OpenSession(dir.filePath("half")), 0);
    // Calls on a session that never opened fail with a code, never crash.
    QString word, other;
    QStringList list;
    // Session -4 was never issued, so every call must return the bad-session code.
    EXPECT_EQ(SSCE_CheckBlock(-4, 0, word, 64, other, 64), SSCE_ERR_BAD_SESSION);
    EXPECT_EQ(SSCE_Suggest(-4, "wrod", 50, list, 10), SSCE_ERR_BAD_SESSION);
    EXPECT_EQ(SSCE_GetOption(-4, SSCE_IGNORE_CAPPED_WORD_OPT), SSCE_ERR_BAD_SESSION);
    EXPECT_EQ(SSCE_CloseSession(-4), SSCE_ERR_BAD_SESSION);
}

TEST_F(SpellEngine, ReportsUnknownWordsOutsideReferencesWithTheirPositions) {
    // "The" passes as the capitalised form of "the"; only "teh" is unknown.
    EXPECT_EQ(reported("The cat sat on teh mat."), QStringList({"teh"}));
    // Both character references are skipped as a whole, "café" matches the UTF-8 list, the quotes
    // around 'word' are stripped, and "it's" is reported because the list does not hold it.
    EXPECT_EQ(reported("hello&nbsp;wrold &#160; café 'word' it's"), QStringList({"wrold", "it's"}));
    // Positions are UTF-16 offsets into the block.
    const QString text = "cat\r\nxyzzy";
    // The block's size equals the text length, with no room to grow.
    const int block = SSCE_OpenBlock(session, text, int32_t(text.size()), int32_t(text.size()), 1);
    QString word, other;
    EXPECT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_MISSPELLED);
    int32_t length = 0, size = 0, cursor = 0, count = 0;
    SSCE_GetBlockInfo(session, block, length, size, cursor, count);
    // "cat" is 3 units and CR LF is 2 more, so "xyzzy" starts at offset 5.
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(word, "xyzzy");
    SSCE_CloseBlock(session, block);
}

TEST_F(SpellEngine, OptionsLeaveOutTheirKindOfWord) {
    const QString text = "ZZTOP Zorb mcDonald abc123 www.example.com 1234 cat";
    // With every option off, "1234" and "cat" still pass, and each of the other five words is
    // reported.
    EXPECT_EQ(reported(text), QStringList({"ZZTOP", "Zorb", "mcDonald", "abc123", "www.example.com"}));
    struct Case {
        int option;
        QString gone;
    };
    for (const Case& c :
         {Case{SSCE_IGNORE_ALL_CAPS_WORD_OPT, "ZZTOP"}, Case{SSCE_IGNORE_CAPPED_WORD_OPT, "Zorb"},
          Case{SSCE_IGNORE_MIXED_CASE_OPT, "mcDonald"}, Case{SSCE_IGNORE_MIXED_DIGITS_OPT, "abc123"},
          Case{SSCE_IGNORE_DOMAIN_NAMES_OPT, "www.example.com"}}) {
        ASSERT_EQ(SSCE_SetOption(session, c.option, 1), 0);
        EXPECT_EQ(SSCE_GetOption(session, c.option), 1);
        EXPECT_FALSE(reported(text).contains(c.gone)) << c.option;
        // Each option is switched back off, so the next case starts from the defaults.
        SSCE_SetOption(session, c.option, 0);
        EXPECT_TRUE(reported(text).contains(c.gone)) << c.option;
    }
    // An option number the engine does not know is refused with the general error.
    EXPECT_EQ(SSCE_SetOption(session, 12345, 1), SSCE_ERR_GENERAL);
}

TEST_F(SpellEngine, ReplacementsShiftLaterWordsAndRespectTheBlockSize) {
    const QString text = "teh cat xq mat zz";
    // The text is 17 units and the block holds 20, leaving 3 units of growth.
    const int block = SSCE_OpenBlock(session, text, int32_t(text.size()), int32_t(text.size()) + 3, 1);
    QString word, other;
    int32_t length = 0, size = 0, cursor = 0, count = 0;
    ASSERT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_MISSPELLED);
    // "the house" would grow the text by 6 units, more than the 3 free, so it is refused and the
    // block stays unchanged.
    ASSERT_EQ(SSCE_ReplaceBlockWord(session, block, "the house"), SSCE_ERR_BUFFER_TOO_SMALL);
    ASSERT_EQ(SSCE_ReplaceBlockWord(session, block, "thee"), 0); // one longer
    SSCE_NextBlockWord(session, block);
    ASSERT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_MISSPELLED);
    SSCE_GetBlockInfo(session, block, length, size, cursor, count);
    EXPECT_EQ(word, "xq");
    // "xq" started at 8 and moved one place right when "teh" became "thee".
    EXPECT_EQ(cursor, 9);
    // An empty replacement deletes the word, leaving both spaces that surrounded it.
    ASSERT_EQ(SSCE_ReplaceBlockWord(session, block, ""), 0); // deleted
    SSCE_NextBlockWord(session, block);
    ASSERT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_MISSPELLED);
    SSCE_GetBlockInfo(session, block, length, size, cursor, count);
    // "zz" started at 15; plus 1 for "thee" and minus 2 for the deleted "xq" gives 14.
    EXPECT_EQ(cursor, 14);
    EXPECT_EQ(SSCE_GetBlock(session, block), "thee cat  mat zz");
    SSCE_NextBlockWord(session, block);
    EXPECT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_END_OF_BLOCK);
    SSCE_CloseBlock(session, block);
    // A closed block's id is no longer valid.
    EXPECT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_ERR_BAD_BLOCK);
}

TEST_F(SpellEngine, BlocksTakeRunsLongerThanSixteenBits) {
    QString text;
    // The text runs past 65535 units, so the word's offset would not fit in 16 bits.
    while (text.size() < 70000)
        text += "the cat sat ";
    text += "wrod";
    EXPECT_EQ(reported(text), QStringList({"wrod"}));
}

TEST_F(SpellEngine, MemoryLexiconIgnoresAndAutoChangesWithCapitals) {
    // An empty path makes a lexicon held only in memory.
    const int temp = SSCE_CreateLex(session, QString(), 30840);
    ASSERT_GE(temp, 0);
    SSCE_AddToLex(session, temp, "zorp", SSCE_IGNORE_ACTION);
    SSCE_AddToLex(session, temp, "teh", SSCE_AUTO_CHANGE_ACTION, "the");
    // The automatic change follows the capitals of the word found: "Teh" becomes "The" and "TEH"
    // becomes "THE". The ignore entry covers "Zorp" too.
    EXPECT_EQ(reported("zorp Zorp teh Teh TEH qqq"), QStringList({"teh>the", "Teh>The", "TEH>THE", "qqq"}));
}

TEST_F(SpellEngine, TextLexiconFileIsReadOnceAndWrittenWhole) {
    const QString path = dir.filePath("userdic.tlx");
    // In the list file, a line starting with "#" is kept as text, a bare word is ignored, and
    // "word, tab, A, tab, replacement" is an automatic change; its lines end in CR LF.
    writeFile(path, "# my words\r\nzorp\r\nteh\tA\tthe\r\n");
    const int user = SSCE_OpenLex(session, path, 0);
    ASSERT_GE(user, 0);
    // A path spelled differently but naming the same file returns the id already open rather than
    // loading the file again.
    EXPECT_EQ(SSCE_OpenLex(session, dir.filePath("./userdic.tlx"), 0), user); // the same file, the same id
    EXPECT_EQ(reported("zorp teh blip"), QStringList({"teh>the", "blip"}));
    EXPECT_EQ(SSCE_AddToLex(session, user, "blip", SSCE_IGNORE_ACTION), 0);
    // The list keeps its line ends, and a word added twice is stored once.
    EXPECT_EQ(SSCE_AddToLex(session, user, "blip", SSCE_IGNORE_ACTION), 0);
    // The added word is appended with the file's own CR LF line ending.
    EXPECT_EQ(readFile(path), "# my words\r\nzorp\r\nteh\tA\tthe\r\nblip\r\n");
    EXPECT_EQ(reported("blip"), QStringList());
    // A missing user dictionary and its folder are made when the first word is added.
    const QString fresh = dir.filePath("sub/deeper/new.tlx");
    // Opening a list whose file does not exist yet still succeeds.
    const int added = SSCE_OpenLex(session, fresh, 0);
    ASSERT_GE(added, 0);
    EXPECT_EQ(SSCE_AddToLex(session, added, "glorp", SSCE_IGNORE_ACTION), 0);
    // A new file gets LF line ends.
    EXPECT_EQ(readFile(fresh), "glorp\n");
    // Lexicon id 99 was never issued.
    EXPECT_EQ(SSCE_AddToLex(session, 99, "x", SSCE_IGNORE_ACTION), SSCE_ERR_BAD_LEXICON);
}

TEST_F(SpellEngine, AWordListKeepsItsEncodingAndAFailedWriteIsReported) {
    // An old list in Windows-1252 stays Windows-1252.
    const QString ansi = dir.filePath("ansi.tlx");
    writeFile(ansi, "na\xEFve\n");
    const int list = SSCE_OpenLex(session, ansi, 0);
    ASSERT_GE(list, 0);
    // The list's byte 0xEF is read as ï, so the UTF-8 word matches.
    EXPECT_EQ(reported(QString::fromUtf8("na\u00EFve")), QStringList());
    EXPECT_EQ(SSCE_AddToLex(session, list, QString::fromUtf8("gar\u00E7on"), SSCE_IGNORE_ACTION), 0);
    // The new word is appended as a single 0xE7 byte, in the list's own encoding.
    EXPECT_EQ(readFile(ansi), "na\xEFve\ngar\xE7on\n");
    // A word that list cannot hold is refused and the file stays as it was.
    EXPECT_LT(SSCE_AddToLex(session, list, QString::fromUtf8("\u0436\u0443\u043A"), SSCE_IGNORE_ACTION), 0);
    // The Cyrillic word has no Windows-1252 form, so the file is left untouched.
    EXPECT_EQ(readFile(ansi), "na\xEFve\ngar\xE7on\n");
    // A folder that cannot be made: the write fails and says so; the word is
    // still passed over for the session.
    writeFile(dir.filePath("blocker"), "a file, not a folder");
    // Opening succeeds here even though a file stands where the folder should be; the failure
    // shows only when writing.
    const int blocked = SSCE_OpenLex(session, dir.filePath("blocker/userdic.tlx"), 0);
    ASSERT_GE(blocked, 0);
    EXPECT_LT(SSCE_AddToLex(session, blocked, "blip", SSCE_IGNORE_ACTION), 0);
    EXPECT_EQ(reported("blip"), QStringList());
}

TEST_F(SpellEngine, DictionaryManifestAddsAHunspellDictionary) {
    writeFile(dir.filePath("extra.aff"), "SET UTF-8\n");
    writeFile(dir.filePath("extra.dic"), "1\nzorp\n");
    // A manifest line names a Hunspell dictionary by base name, here the extra.aff and extra.dic
    // written beside it.
    writeFile(dir.filePath("extra.clx"), "hunspell=extra\n");
    writeFile(dir.filePath("missing.clx"), "hunspell=nosuchdictionary\n");
    EXPECT_EQ(SSCE_OpenLex(session, dir.filePath("missing.clx"), 0), SSCE_ERR_NOT_FOUND);
    // A failed manifest adds nothing, so "zorp" is still unknown.
    EXPECT_EQ(reported("zorp"), QStringList({"zorp"}));
    EXPECT_GE(SSCE_OpenLex(session, dir.filePath("extra.clx"), 0), 0);
    EXPECT_EQ(reported("zorp cat"), QStringList());
}

TEST_F(SpellEngine, LexiconsThatAreNotRegularFilesAreRefusedAtOnce) {
    for (const char* name : {"user.tlx", "extra.clx"}) {
        const QString path = dir.filePath(name);
        // Opening a named pipe for reading would block until a writer came, so the lexicon is
        // refused by its file type.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_EQ(SSCE_OpenLex(session, path, 0), SSCE_ERR_NOT_FOUND) << name; // never waits for a writer
    }
    // A folder is refused the same way.
    EXPECT_EQ(SSCE_OpenLex(session, dir.path(), 0), SSCE_ERR_NOT_FOUND);
}

TEST_F(SpellEngine, SuggestsNearWords) {
    QStringList list;
    const int n = SSCE_Suggest(session, "wrold", 50, list, 10);
    ASSERT_GT(n, 0);
    // The return value is the number of suggestions placed in the list.
    EXPECT_EQ(n, list.size());
    EXPECT_TRUE(list.contains("world"));
    // The last argument caps the count, so one suggestion is returned even when more exist.
    EXPECT_EQ(SSCE_Suggest(session, "cta", 50, list, 1), 1);
}

TEST(SpellEngineDebian, DefaultDictionaryChecksEnglish) {
    // With no path, the session opens the system's default dictionary.
    const int session = SSCE_OpenSession();
    ASSERT_GE(session, 0) << "hunspell-en-us is not installed";
    QString word, other;
    const QString text = "This sentence has a mispelled word.";
    const int block = SSCE_OpenBlock(session, text, int32_t(text.size()), int32_t(text.size()) + 500, 1);
    EXPECT_EQ(SSCE_CheckBlock(session, block, word, 64, other, 64), SSCE_MISSPELLED);
    EXPECT_EQ(word, "mispelled");
    QStringList list;
    SSCE_Suggest(session, word, 50, list, 10);
    EXPECT_TRUE(list.contains("misspelled"));
    SSCE_CloseSession(session);
}
