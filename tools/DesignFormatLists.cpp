/*
 * Refills the three Design format lists while a caller-owned flag marks the update, so their
 * change handlers can tell the change came from here. Each list is cleared and filled in its own
 * step, and a null list gets no step.
 */
#include "tools/DesignFormatLists.h"

#include "core/Dialogs.h"
#include "core/StepRunner.h"
#include "documents/DesignSurface.h"

#include <QComboBox>

namespace tools {

namespace {

// Sets the flag for its lifetime and clears it on every way out.
class UpdatingScope {
public:
    // Holds a reference, so the caller's flag must outlive the scope; copying is deleted so that
    // only one destructor clears it.
    explicit UpdatingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~UpdatingScope() { m_flag = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

void FillDesignFormatCombos(DesignSurface* design, QComboBox* blockFormat, QComboBox* fontName,
                            QComboBox* fontSize, bool& updating) {
    const UpdatingScope scope(updating);
    modMain::StepRunner steps;
    if (blockFormat)
        steps([&] {
            blockFormat->clear();
            if (design)
                blockFormat->addItems(design->GetBlockFmtNames());
        });
    if (fontName)
        steps([&] {
            fontName->clear();
            QStringList families;
            // Keeps only the text before the first NUL character of each family name; the list is
            // then sorted without regard to case.
            modMain::EnumFonts([&](const QString& family) { families << family.section(QChar(0), 0, 0); });
            families.sort(Qt::CaseInsensitive);
            fontName->addItems(families);
        });
    if (fontSize)
        steps([&] {
            fontSize->clear();
            for (int size = 1; size <= 7; ++size)
                fontSize->addItem(QString::number(size));
        });
}

} // namespace tools
