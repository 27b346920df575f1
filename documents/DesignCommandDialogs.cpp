#include "documents/DesignCommandDialogs.h"

#include "controls/FileAddressNote.h"
#include "core/FileDialog.h"
#include "core/Paths.h"
#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A dialog of labelled fields with OK and Cancel; OK only with the first
// field filled when it must be.
class FieldsDialog : public QDialog {
public:
    FieldsDialog(QWidget* parent, const QString& title, const char* name) : QDialog(parent) {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(title);
        m_form = new QFormLayout(this);
    }
    template <typename Field> Field* add(const QString& label, Field* field, const char* name) {
        field->setObjectName(QString::fromLatin1(name));
        m_form->addRow(label, field);
        return field;
    }
    void addRow(QLabel* label, QLayout* row) { m_form->addRow(label, row); }
    void addRow(QWidget* wide) { m_form->addRow(wide); }
    bool run(QLineEdit* required = nullptr) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        m_form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        if (required) {
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            const auto follow = [ok, required] { ok->setEnabled(!required->text().trimmed().isEmpty()); };
            connect(required, &QLineEdit::textChanged, this, follow);
            follow();
        }
        return platform::ui().execDialog(*this) == QDialog::Accepted &&
               (!required || !required->text().trimmed().isEmpty());
    }

private:
    QFormLayout* m_form;
};

// The file a picture's address names, for the file dialog to start at:
// a file: address, or one relative to the page's folder.
QString fileOfAddress(const QString& address, const QString& folder) {
    const QUrl url(address.trimmed());
    if (url.isLocalFile())
        return url.toLocalFile();
    if (folder.isEmpty() || !url.isRelative())
        return QString();
    return QUrl::fromLocalFile(modMain::AddSlash(folder)).resolved(url).toLocalFile();
}

} // namespace

namespace DesignCommandDialogs {

QVariant AskHyperlink(QWidget* parent, const QString& current) {
    FieldsDialog dialog(parent, QObject::tr("Hyperlink"), "dlgHyperlink");
    auto* url =
        dialog.add(QObject::tr("&URL:"), new QLineEdit(current.isEmpty() ? "http://" : current), "txtURL");
    if (!dialog.run(url))
        return {};
    return url->text().trimmed();
}

QVariant AskImage(QWidget* parent, const QVariantMap& current, const QString& folder) {
    FieldsDialog dialog(parent, QObject::tr("Image"), "dlgImage");
    const QString currentSource = current.value(QStringLiteral("src")).toString();
    const QString currentAlt = current.value(QStringLiteral("alt")).toString();
    auto* source = new QLineEdit(currentSource);
    source->setObjectName(QStringLiteral("txtSource"));
    auto* browse = new QPushButton(QObject::tr("&Browse..."));
    auto* row = new QHBoxLayout;
    row->addWidget(source);
    row->addWidget(browse);
    // A label of a row of several fields gets no buddy from the form, and
    // without one it shows its ampersand instead of the mnemonic.
    auto* label = new QLabel(QObject::tr("Picture &source:"));
    label->setBuddy(source);
    dialog.addRow(label, row);
    auto* alt = dialog.add(QObject::tr("&Alternate text:"), new QLineEdit(currentAlt), "txtAlt");
    // The text fields first: a blank typed in the ALT text must not press Browse.
    QWidget::setTabOrder(source, alt);
    QWidget::setTabOrder(alt, browse);
    // The user hears of a file: address before writing one.
    dialog.addRow(
        FileAddressNote::Follow(&dialog, source, !folder.isEmpty(), {},
                                // The dialog grows to the note and back: its wrapped lines are never cut.
                                [&dialog] { dialog.adjustSize(); }));
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        modMain::FileDialog files(&dialog, QObject::tr("Picture"), fileOfAddress(source->text(), folder));
        files.setFileMode(QFileDialog::ExistingFile);
        files.setNameFilters({QObject::tr("Pictures (*.gif *.jpg *.jpeg *.png *.bmp *.svg *.webp)"),
                              QObject::tr("All files (*)")});
        const QString file = files.Run().value(0);
        if (!file.isEmpty())
            source->setText(
                modMain::FileAddress(file, folder.isEmpty() ? folder : modMain::AddSlash(folder)));
    });
    if (!dialog.run(source))
        return {};
    // Only what the user changed goes into the page.
    QVariantMap answer;
    if (source->text().trimmed() != currentSource.trimmed())
        answer.insert(QStringLiteral("src"), source->text().trimmed());
    if (alt->text() != currentAlt)
        answer.insert(QStringLiteral("alt"), alt->text());
    return answer;
}

QVariant AskFont(QWidget* parent, const QVariantMap& current) {
    FieldsDialog dialog(parent, QObject::tr("Font"), "dlgFont");
    auto* name = dialog.add(QObject::tr("&Font:"), new QFontComboBox, "cboFontName");
    // The family is shown as the page names it, known here or not: the
    // toolkit would show, and give back, its own stand-in for it.
    const QString family = current.value(QStringLiteral("name")).toString().trimmed();
    name->setEditText(family);
    auto* size = dialog.add(QObject::tr("&Size:"), new QComboBox, "cboFontSize");
    size->addItem(QObject::tr("(unchanged)"), 0);
    for (int i = 1; i <= 7; ++i)
        size->addItem(QString::number(i), i);
    auto* color = dialog.add(QObject::tr("&Colour:"), new QLineEdit, "txtColor");
    color->setPlaceholderText(QStringLiteral("#000000"));
    struct Style {
        const char* key;
        QString label;
        const char* name;
    };
    const Style styles[] = {{"bold", QObject::tr("&Bold"), "chkBold"},
                            {"italic", QObject::tr("&Italic"), "chkItalic"},
                            {"underline", QObject::tr("&Underline"), "chkUnderline"}};
    QList<std::pair<QString, QCheckBox*>> boxes;
    for (const Style& style : styles) {
        auto* box = dialog.add(QString(), new QCheckBox(style.label), style.name);
        box->setChecked(current.value(QLatin1String(style.key)).toBool());
        boxes.append({QString::fromLatin1(style.key), box});
    }
    if (!dialog.run())
        return {};
    // Only what the user changed goes into the page.
    QVariantMap answer;
    if (const QString chosen = name->currentText().trimmed(); !chosen.isEmpty() && chosen != family)
        answer.insert(QStringLiteral("name"), chosen);
    if (size->currentData().toInt() > 0)
        answer.insert(QStringLiteral("size"), size->currentData());
    if (!color->text().trimmed().isEmpty())
        answer.insert(QStringLiteral("color"), color->text().trimmed());
    for (const auto& [key, box] : boxes) {
        if (box->isChecked() != current.value(key).toBool())
            answer.insert(key, box->isChecked());
    }
    return answer;
}

QVariant AskFindText(QWidget* parent) {
    FieldsDialog dialog(parent, QObject::tr("Find"), "dlgDesignFind");
    auto* text = dialog.add(QObject::tr("Find &what:"), new QLineEdit, "txtFind");
    if (!dialog.run(text))
        return {};
    return text->text();
}

} // namespace DesignCommandDialogs
