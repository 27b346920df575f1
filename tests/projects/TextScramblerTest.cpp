/*
 * Checks the text scrambler from the outside in four ways. Fixed text, key and result triples are
 * given as hex of Windows-1252 bytes and checked in both directions. Random texts under random
 * keys must come back, with and without the four-character salt. The test follows what
 * CipherSalt() reports after each call. Negative keys and salted input too short for its salt must
 * be refused. fromHex and randomText build their texts through the platform's Windows-1252 codec,
 * so each character comes from one byte.
 */
#include "projects/shared/TextScrambler.h"

#include "platform/Codec.h"
#include "platform/VbError.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using modMain::CipherSalt;
using modMain::DecryptText;
using modMain::EncryptText;

namespace {

// Each pair of hex digits becomes one byte and so one character of the expected text; "5128", for
// example, gives two characters.
QString fromHex(const char* hex) {
    return platform::fromCp1252(QByteArray::fromHex(hex));
}

// Draws every character from a byte of 0 to 255, so the texts span the whole byte range. The
// seeded generator passed in makes every run draw the same texts.
QString randomText(QRandomGenerator& random, int length) {
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(platform::cp1252Char(static_cast<unsigned char>(random.bounded(256))));
    return text;
}

} // namespace

// Vectors worked out apart from this code, on the bytes of the texts.
TEST(TextScrambler, KnownVectors) {
    struct Case {
        const char* text;
        int key;
        const char* scrambled;
    };
    const Case cases[] = {{"secret", 38407, "41c22e46f57d"},
                          {"ab", 0, "5128"},
                          {"Password1", 123456789, "55c3e6531d3e8c9ac0"},
                          {"abc", 2147483647, "d5edd9"}};
    for (const Case& c : cases) {
        // Each vector is checked both ways, unsalted, so the expected result has as many
        // characters as the text.
        EXPECT_EQ(EncryptText(QString::fromLatin1(c.text), c.key, false), fromHex(c.scrambled)) << c.text;
        EXPECT_EQ(DecryptText(fromHex(c.scrambled), c.key, false), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(TextScrambler, RandomTextsAndKeysComeBack) {
    QRandomGenerator random(2024);
    for (int round = 0; round < 300; ++round) {
        const QString text = randomText(random, int(random.bounded(40)));
        // bounded(max) yields 0 to 2147483646, so the key is never negative; negative keys are
        // refused, as the last test shows.
        const auto key = std::int32_t(random.bounded(std::numeric_limits<std::int32_t>::max()));
        const QString plain = EncryptText(text, key, false);
        ASSERT_EQ(plain.size(), text.size());
        ASSERT_EQ(DecryptText(plain, key, false), text) << "key " << key;
        const QString salted = EncryptText(text, key, true);
        // Salting makes the result exactly four characters longer, and DecryptText with true takes
        // them off again.
        ASSERT_EQ(salted.size(), text.size() + 4);
        ASSERT_EQ(DecryptText(salted, key, true), text) << "key " << key;
    }
}

TEST(TextScrambler, ShortTextsAndTheSaltState) {
    EXPECT_EQ(EncryptText(QString(), 38407, false), QString());
    EXPECT_EQ(CipherSalt(), "    ") << "an empty result leaves four blanks";
    EXPECT_EQ(EncryptText("x", 38407, false), "x") << "no pass has a step for one character";

    const QString once = EncryptText("password", 38407, false);
    // Even an unsalted call leaves four characters of its own result in CipherSalt(): for eight
    // characters they start at index 3. The messages below count from 1.
    EXPECT_EQ(CipherSalt(), once.mid(3, 4)) << "from the middle of the result on";
    EXPECT_EQ(EncryptText("password", 38407, false), once) << "unsalted is the same every time";
    EXPECT_EQ(EncryptText("abcde", 7, false).mid(1, 4), CipherSalt()) << "n = 5 starts at 2";
    const QString seven = EncryptText("abcdefg", 7, false);
    EXPECT_EQ(CipherSalt(), seven.mid(3, 4)) << "n = 7 starts at 4";

    QStringList salted;
    for (int i = 0; i < 5; ++i)
        salted << EncryptText("password", 38407, true);
    salted.removeDuplicates();
    EXPECT_GT(salted.size(), 1) << "salt characters are drawn anew";
    for (const QString& text : salted)
        EXPECT_EQ(DecryptText(text, 38407, true), "password");

    // A wrong key is not detected: decryption still returns a text of the same length, only not
    // the original.
    EXPECT_EQ(DecryptText(once, 1234, false).size(), once.size()) << "another key restores something";
}

TEST(TextScrambler, NegativeKeysAndShortSaltedTextsAreRefused) {
    for (const auto& call : {std::function<void()>([] { EncryptText("secret", -1, false); }),
                             std::function<void()>([] { DecryptText("secret", -38407, true); }),
                             std::function<void()>([] { DecryptText("abc", 1, true); })}) {
        try {
            // Each call must throw VbError number 5; a call that returns normally counts as a
            // failure.
            call();
            ADD_FAILURE() << "accepted";
        } catch (const platform::VbError& error) {
            EXPECT_EQ(error.number(), 5);
        }
    }
}
