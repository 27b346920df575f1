#include "Dev/TQStyleEditor/StyleDeclarations.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace styleeditor;

namespace {

QMap<QString, QString> parse(const char* block) {
    QMap<QString, QString> values;
    ParseDeclarations(QString::fromUtf8(block),
                      [&](const QString& name, const QString& value) { values[name] = value; });
    return values;
}

TEST(StyleDeclarations, ReadsNamesAndValues) {
    const struct {
        const char* block;
        const char* name;
        const char* value;
    } cases[] = {
        {"color:red", "color", "red"},
        {"a : b : c ;", "a", "b : c"},
        {"COLOR : Red ;", "color", "Red"},
        {"\tcolor\t:\r\n red ;\r\n", "color", "red"},
        {"color: red; color: blue", "color", "blue"},
        {"font-family: \"a;b\", serif", "font-family", "\"a;b\", serif"},
        {"background: url(data:image/png;base64,xx) no-repeat", "background",
         "url(data:image/png;base64,xx) no-repeat"},
        {"/* note */ color: red;", "color", "red"},
        {"color: red /* why */;", "color", "red"},
        {"margin: ;", "margin", ""},
    };
    for (const auto& c : cases) {
        const QMap<QString, QString> values = parse(c.block);
        ASSERT_TRUE(values.contains(QString::fromUtf8(c.name))) << c.block;
        EXPECT_EQ(values.value(QString::fromUtf8(c.name)).toStdString(), c.value) << c.block;
    }
    EXPECT_TRUE(parse("no colon here; ;;").isEmpty());
}

TEST(StyleDeclarations, AnEditKeepsCommentsAndUnknownDeclarations) {
    const auto known = [](const QString& name) { return name == u"color" || name == u"margin"; };
    EXPECT_EQ(KeptDeclarations(QStringLiteral("/* brand */ color: red; -webkit-foo: bar; margin: 0; zoom: 1"),
                               known),
              QStringLiteral("\t/* brand */\r\n\t-webkit-foo: bar ;\r\n\tzoom: 1 ;\r\n"));
    EXPECT_EQ(KeptDeclarations(QStringLiteral("color: red; margin: 0;"), known), QString());
    EXPECT_EQ(KeptDeclarations(QStringLiteral("garbage; color: red"), known),
              QStringLiteral("\tgarbage ;\r\n"));
    // What was kept once is kept again by the next edit, unchanged.
    const QString once = QStringLiteral("\tcolor : red ;\r\n") +
                         KeptDeclarations(QStringLiteral("color: red; x: 1; /* c */"), known);
    EXPECT_EQ(KeptDeclarations(once, known), QStringLiteral("\tx: 1 ;\r\n\t/* c */\r\n"));
}

} // namespace
