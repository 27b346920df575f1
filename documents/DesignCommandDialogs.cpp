#include "documents/DesignCommandDialogs.h"

#include "platform/UiSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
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
    void addRow(const QString& label, QLayout* row) { m_form->addRow(label, row); }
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

QVariant AskImage(QWidget* parent) {
    FieldsDialog dialog(parent, QObject::tr("Image"), "dlgImage");
    auto* source = new QLineEdit;
    source->setObjectName(QStringLiteral("txtSource"));
    auto* browse = new QPushButton(QObject::tr("&Browse..."));
    auto* row = new QHBoxLayout;
    row->addWidget(source);
    row->addWidget(browse);
    dialog.addRow(QObject::tr("Picture &source:"), row);
    auto* alt = dialog.add(QObject::tr("&Alternate text:"), new QLineEdit, "txtAlt");
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString file = QFileDialog::getOpenFileName(
            &dialog, QObject::tr("Picture"), QString(),
            QObject::tr("Pictures (*.gif *.jpg *.jpeg *.png *.bmp *.svg *.webp);;All files (*)"));
        if (!file.isEmpty())
            source->setText(QUrl::fromLocalFile(file).toString());
    });
    if (!dialog.run(source))
        return {};
    return QVariantMap{{"src", source->text().trimmed()}, {"alt", alt->text()}};
}

QVariant AskFont(QWidget* parent) {
    FieldsDialog dialog(parent, QObject::tr("Font"), "dlgFont");
    auto* name = dialog.add(QObject::tr("&Font:"), new QFontComboBox, "cboFontName");
    auto* size = dialog.add(QObject::tr("&Size:"), new QComboBox, "cboFontSize");
    size->addItem(QObject::tr("(unchanged)"), 0);
    for (int i = 1; i <= 7; ++i)
        size->addItem(QString::number(i), i);
    auto* color = dialog.add(QObject::tr("&Colour:"), new QLineEdit, "txtColor");
    color->setPlaceholderText(QStringLiteral("#000000"));
    auto* bold = dialog.add(QString(), new QCheckBox(QObject::tr("&Bold")), "chkBold");
    auto* italic = dialog.add(QString(), new QCheckBox(QObject::tr("&Italic")), "chkItalic");
    auto* underline = dialog.add(QString(), new QCheckBox(QObject::tr("&Underline")), "chkUnderline");
    if (!dialog.run())
        return {};
    return QVariantMap{{"name", name->currentFont().family()}, {"size", size->currentData()},
                       {"color", color->text().trimmed()},     {"bold", bold->isChecked()},
                       {"italic", italic->isChecked()},        {"underline", underline->isChecked()}};
}

QVariant AskFindText(QWidget* parent) {
    FieldsDialog dialog(parent, QObject::tr("Find"), "dlgDesignFind");
    auto* text = dialog.add(QObject::tr("Find &what:"), new QLineEdit, "txtFind");
    if (!dialog.run(text))
        return {};
    return text->text();
}

} // namespace DesignCommandDialogs
