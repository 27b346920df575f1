/*
 * Test fixture that builds the FTP window on the shipped data with its settings bound. It swaps
 * the window's one-line question and transfer hook for recorders, then shows the window at 1000 x
 * 700. Tests queue typed replies in answers before a command and read what was asked from asked,
 * as caption|text. The transfer commands passed on are read from handed, and the message log
 * through log and logTexts.
 */
#pragma once

#include "Dev/TQFtp/FtpCommands.h"
#include "Dev/TQFtp/frmFTP.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTreeWidget>
#include <memory>
#include <utility>
#include <vector>

// The FTP client's main window, loaded on the shipped data and shown, with
// its own dispatcher. The one-line question takes queued answers and
// records what it asked; the transfer commands are recorded.
struct FtpWindow {
    platform::ScriptedUi ui;
    std::unique_ptr<frmFTP> w;
    QStringList answers;
    QStringList asked;
    QStringList handed;

    FtpWindow() {
        modMain::BindSettings(platform::Program::TQFtp);
        modMain::SetProgramPath(testenv::shippedDataDir());
        w = std::make_unique<frmFTP>();
        // Form_Load runs before the hooks are replaced, so whatever it put in Ask and
        // TransferCommand is overwritten.
        w->Form_Load();
        w->Commands().Ask = [this](const QString& caption, const QString& text) {
            asked << caption + "|" + text;
            // An empty queue answers with an empty string, which the Rename test treats as a
            // cancelled question.
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        w->Commands().TransferCommand = [this](const QString& command) { handed << command; };
        w->show();
        w->resize(1000, 700);
        // Lets the show and resize events run so the layout is in place before a test begins.
        QApplication::processEvents();
    }

    void openLocal(const QString& folder) {
        w->RefreshLocalFolders(folder, "");
        w->RefreshLocalFiles(folder, "*.*;");
    }

    static QStringList names(const QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }

    // Selects exactly the rows of these names.
    static void select(QTreeWidget* list, const QStringList& wanted) {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(wanted.contains(list->topLevelItem(i)->text(0)));
    }

    // The log as (text, colour) pairs, one a line.
    std::vector<std::pair<QString, QRgb>> log() const {
        std::vector<std::pair<QString, QRgb>> lines;
        for (QTextBlock b = w->rtbMessage->document()->begin(); b.isValid(); b = b.next()) {
            // An empty last block, left behind by a final line break, is not counted as a line.
            if (b.text().isEmpty() && !b.next().isValid())
                break;
            // A block without text keeps colour 0; otherwise the line takes the colour of its
            // first fragment.
            QRgb colour = 0;
            if (b.begin() != b.end())
                colour = b.begin().fragment().charFormat().foreground().color().rgb();
            lines.emplace_back(b.text(), colour);
        }
        return lines;
    }
    QStringList logTexts() const {
        QStringList out;
        for (const auto& line : log())
            out << line.first;
        return out;
    }
};
