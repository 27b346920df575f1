#include "core/TextHelpers.h"

#include <QSet>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

} // namespace

TEST(TextHelpers, PopItemTakesItemsOffTheFront) {
    struct Case {
        const char* list;
        const char* delimiter;
        bool keepList;
        bool noTrim;
        const char* item;
        const char* rest;
    };
    const Case cases[] = {
        {"a;b", ";", false, false, "a", "b"},
        {"b", ";", false, false, "b", ""},
        {"", ";", false, false, "", ""},
        {"  a  ;b", ";", false, false, "a", "b"},
        {"  a  ;b", ";", false, true, "  a  ", "b"},
        {"a;b", ";", true, false, "a", "a;b"},
        {"ab", ";", true, false, "ab", "ab"},
        {"x|y|z|", "|", false, false, "x", "y|z|"},
        {"one<>two", "<>", false, false, "one", "two"},
        {"\ta ; b", ";", false, false, "\ta", " b"}, // only blanks are trimmed, the rest stays untouched
        {"abc", "", false, false, "", "abc"},
    };
    for (const Case& c : cases) {
        QString list = QString::fromUtf8(c.list);
        EXPECT_EQ(s(PopItem(list, c.delimiter, c.keepList, c.noTrim)), c.item) << c.list;
        EXPECT_EQ(s(list), c.rest) << c.list;
    }
}

TEST(TextHelpers, CountingAndCharacterTests) {
    EXPECT_EQ(CountOccurrences("C:\\a\\b\\", "\\"), 3);
    EXPECT_EQ(CountOccurrences("aaaa", "aa"), 3);
    EXPECT_EQ(CountOccurrences("abc", "x"), 0);
    EXPECT_EQ(CountOccurrences("abc", ""), 0);
    EXPECT_EQ(CountOccurrences("AbAa", "a"), 1); // exact comparison
    EXPECT_TRUE(ContainsAnyChar("Hello", "xH"));
    EXPECT_TRUE(ContainsAnyChar("Hello", "L"));
    EXPECT_FALSE(ContainsAnyChar("Hello", "xyz"));
    EXPECT_FALSE(ContainsAnyChar("Hello", ""));
    EXPECT_EQ(s(TrimNull(QString::fromUtf8("ab\0cd", 5))), "ab");
    EXPECT_EQ(s(TrimNull("abc")), "abc");
}

TEST(TextHelpers, SizesInKilobytes) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "1KB"},           {500, "1KB"},        {999, "1KB"},
        {1000, "2KB"},        {1500, "2KB"},       {1234567, "1,235KB"},
        {2500000, "2,501KB"}, {999999, "1,000KB"}, {5000000000LL, "5,000,001KB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(s(SizeToKBText(bytes)), text) << bytes;
}

TEST(TextHelpers, FileTimesAsText) {
    const QDateTime utc(QDate(1999, 3, 15), QTime(14, 5), Qt::UTC);
    EXPECT_EQ(s(FileTimeToText(ToFileTime(utc), true)), "03/15/99 02:05 PM");
    EXPECT_EQ(s(FileTimeToText(ToFileTime(QDateTime(QDate(2004, 1, 2), QTime(12, 0), Qt::UTC)), true)),
              "01/02/04 12:00 PM");
    EXPECT_EQ(s(FileTimeToText(ToFileTime(QDateTime(QDate(2004, 1, 2), QTime(0, 7), Qt::UTC)), true)),
              "01/02/04 12:07 AM");
    // A UTC time shows the local wall-clock time.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    EXPECT_EQ(s(FileTimeToText(ToFileTime(utc), false)), "03/15/99 11:05 PM");
    qunsetenv("TZ");
    tzset();
    EXPECT_EQ(s(FileTimeToText(FILETIME{0, 0x80000000u}, true)), "");
}

TEST(TextHelpers, KeyNames) {
    const std::pair<int, const char*> cases[] = {
        {32, "Space"},  {13, "Enter"}, {9, "Tab"}, {112, "F1"}, {116, "F5"}, {123, "F12"},
        {187, "="},     {188, ","},    {189, "-"}, {190, "."},  {65, "A"},   {48, "0"},
        {46, "Delete"}, {97, "Num 1"}, {300, ""},  {-1, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(s(KeyCodeName(code)), name) << code;
    // The keys of a keyboard have names of their own, also without regard
    // to case (Num 1 is not "A", Delete is not ".").
    const std::pair<int, int> keyboard[] = {{8, 46},    {48, 57},   {65, 90},  {96, 135},
                                            {144, 145}, {186, 192}, {219, 222}};
    QSet<QString> folded;
    int keys = 0;
    for (const auto& [first, last] : keyboard) {
        for (int code = first; code <= last; ++code, ++keys)
            folded.insert(KeyCodeName(code).toUpper());
    }
    EXPECT_EQ(folded.size(), keys);
}

TEST(TextHelpers, WordArithmetic) {
    EXPECT_EQ(HiWord(-65536), -1);
    EXPECT_EQ(LoWord(65535), -1);
    EXPECT_EQ(LoWord(0x12345678), 0x5678);
    EXPECT_EQ(HiWord(0x12345678), 0x1234);
    EXPECT_EQ(MakeLong(5, 1), 65541);
    EXPECT_EQ(MakeLong(0, -1), -65536);
    EXPECT_EQ(MakeLong(8, 0), 8);
    EXPECT_EQ(Max3(1, 7, 3), 7);
    EXPECT_EQ(Max3(-5, -7, -9), -5);
    EXPECT_EQ(MinPositive3(10, 0, 4), 4);
    EXPECT_EQ(MinPositive3(10, -1, 0), 10);
    EXPECT_EQ(MinPositive3(10, 12, 11), 10);
    EXPECT_EQ(MinPositive3(10, 3, 5), 3);
}

TEST(TextHelpers, AddressesWithoutTheirPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:pass@host/page", "http://user@host/page"},
        {"ftp://u:p:q@host:21/a@b", "ftp://u@host:21/a@b"},     // the password runs to the host's "@"
        {"http://u:p@x@host/", "http://u@host/"},               // an unescaped "@" in the password
        {"http://:pass@host/", "http://host/"},                 // no user name: nothing of it stays
        {"https://user@host:8080/", "https://user@host:8080/"}, // no password; the port stays
        {"http://host/p?to=a:b@c#x:y@z", "http://host/p?to=a:b@c#x:y@z"},
        {"http://user:pass@host", "http://user@host"},
        {"mailto:a:b@c", "mailto:a:b@c"},
        {"c:/web/page.html", "c:/web/page.html"},
        {"", ""},
    };
    for (const auto& [address, kept] : cases)
        EXPECT_EQ(modMain::WithoutPassword(address).toStdString(), kept) << address;
}

// Each case against QString::replace, whose result the one pass must give
// (it only gets there in time that grows with the square of a long text).
TEST(TextHelpers, ReplacedAllGivesWhatReplaceGives) {
    const QString many = QStringLiteral("<p>line</p>\r\n").repeated(3000); // past a thousand occurrences
    const struct {
        QString text;
        QString before;
        QString after;
    } cases[] = {
        {many, QStringLiteral("\r\n"), QStringLiteral("\n")},
        {many, QStringLiteral("\r\n"), QStringLiteral("\r\n\t")},
        {QStringLiteral("\r\nab\r\n\r\n"), QStringLiteral("\r\n"),
         QStringLiteral("\n")},                                               // at both ends, in a row
        {QStringLiteral("aaaaa"), QStringLiteral("aa"), QStringLiteral("b")}, // never overlapping
        {QStringLiteral("a\nb\n"), QStringLiteral("\n"), QStringLiteral("\r\n")},
        {QStringLiteral("abc"), QStringLiteral("b"), QString()},
        {QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("yy")},
        {QString(), QStringLiteral("\r\n"), QStringLiteral("\n")},
    };
    for (const auto& c : cases) {
        const QString expected = QString(c.text).replace(c.before, c.after);
        EXPECT_EQ(modMain::ReplacedAll(c.text, c.before, c.after), expected) << c.text.left(40).toStdString();
    }
    // Nothing to replace: the text itself, not a copy.
    const QString text = QStringLiteral("no breaks");
    EXPECT_EQ(modMain::ReplacedAll(text, u"\r\n", u"\n").constData(), text.constData());
    EXPECT_EQ(modMain::ReplacedAll(text, u"", u"x"), text);
}
