// Charset labels map as browsers map them, onto converters the system has.
#include "platform/WebEncodings.h"

#include "platform/Charset.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(WebEncodings, EveryLabelOpensTheConverterOfItsEncodingOnce) {
    QSet<QString> seen;
    for (const platform::WebEncodingLabel& entry : platform::WebEncodingLabels()) {
        const QString label = entry.label;
        SCOPED_TRACE(label.toStdString());
        EXPECT_FALSE(seen.contains(label)) << "listed twice";
        seen.insert(label);
        EXPECT_EQ(platform::WebEncodingOfLabel(label), entry.encoding);
        EXPECT_EQ(platform::WebEncodingOfLabel(label.toUpper()), entry.encoding);
        const QByteArrayView name(entry.encoding->name);
        if (!entry.encoding->converter)
            continue;
        const std::optional<platform::Charset> charset = platform::Charset::named(label);
        // UTF-16 holds no markup as ASCII: no page is read through it.
        if (name == "UTF-16BE" || name == "UTF-16LE") {
            EXPECT_FALSE(charset);
            continue;
        }
        ASSERT_TRUE(charset);
        EXPECT_EQ(charset->converterName(), QLatin1StringView(entry.encoding->converter));
    }
}

TEST(WebEncodings, LabelsMatchWithBlanksAroundAndAsciiCaseOnly) {
    const platform::WebEncoding* sjis = platform::WebEncodingOfLabel(u"shift_jis");
    ASSERT_TRUE(sjis);
    EXPECT_EQ(platform::WebEncodingOfLabel(u" \tSJIS\n"), sjis);
    // U+017F folds to "s" in Unicode, never in a label.
    EXPECT_EQ(platform::WebEncodingOfLabel(u"\u017Fjis"), nullptr);
    EXPECT_EQ(platform::WebEncodingOfLabel(u"x-no-such-charset"), nullptr);
    EXPECT_EQ(platform::WebEncodingOfLabel(u""), nullptr);
    EXPECT_EQ(platform::WebEncodingOfLabel(u"shift_jis2"), nullptr);
}
