#pragma once

#include "core/LiveRun.h"
#include "platform/RtfDocument.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The members of the source editor that the main window's commands use.
// Positions count a line break as two characters; WordStart and WordEnd are
// 1-based. The editor control implements it; the defaults stand for an editor
// that holds no text.
class SourceEditorPort {
public:
    virtual ~SourceEditorPort() = default;

    virtual QString Text() const { return QString(); }
    // Adds [from, from + length) of the text (clamped to it) to `out`,
    // taken from where the editor holds it: no copy of the whole text.
    virtual void AppendText(QString& out, qsizetype from, qsizetype length) const {
        out += Text().mid(from, length);
    }
    // [from, from + length) of the text (clamped to it), read alone: a word
    // of a large page costs the word, not a copy of the page.
    QString TextPart(qsizetype from, qsizetype length) const {
        QString out;
        AppendText(out, from, length);
        return out;
    }
    // Whether the text is `text`, read a piece at a time beside it: a large
    // page is compared without a copy of it, or a hash of the whole.
    bool HoldsText(QStringView text) const {
        constexpr qsizetype kPiece = qsizetype(1) << 20;
        if (TextLen() != text.size())
            return false;
        QString piece;
        for (qsizetype at = 0; at < text.size(); at += kPiece) {
            piece.clear();
            AppendText(piece, at, kPiece);
            if (piece != text.mid(at, kPiece))
                return false;
        }
        return true;
    }
    // [from, from + length) of the text read a piece at a time, `progress`
    // told between the pieces: a whole page read within a live run lets
    // the window live meanwhile. Nothing once told to stop.
    std::optional<QString> TextLive(qsizetype from, qsizetype length,
                                    const modMain::RunProgress& progress) const {
        constexpr qsizetype kPiece = qsizetype(1) << 20;
        length = std::clamp<qsizetype>(length, 0, std::max<qsizetype>(0, TextLen() - from));
        QString out;
        out.reserve(length);
        for (qsizetype done = 0; done < length; done += kPiece) {
            if (progress && !progress(done, length))
                return std::nullopt;
            AppendText(out, from + done, std::min(kPiece, length - done));
        }
        return out;
    }
    // The text as shown, in its looks, for a print, read a stretch at a
    // time with `progress` told between them; nothing once told to stop.
    virtual std::optional<platform::RtfDocument> TextLooks(const modMain::RunProgress&) const {
        return platform::RtfDocument{};
    }
    virtual QString SelText() const { return QString(); }
    virtual int TextLen() const { return 0; }
    virtual int SelStart() const { return 0; }
    virtual void SetSelStart(int) {}
    virtual int SelLength() const { return 0; }
    virtual void SetSelLength(int) {}
    // Both at once: the editor analyses the new selection once.
    virtual void SetSelection(int start, int length) {
        SetSelStart(start);
        SetSelLength(length);
    }
    virtual int WordStart(int) const { return 1; }
    virtual int WordEnd(int) const { return 0; }

    virtual void Undo() {}
    // Takes back the last `steps` steps of the undo, all of them or, where
    // the editor cannot, none (false).
    virtual bool TakeBackSteps(int /*steps*/) { return false; }
    virtual void Cut() {}
    virtual void Copy() {}
    virtual void Paste() {}
    virtual void Delete() {}
    virtual bool Indent() { return true; }
    virtual void Unindent() {}
    virtual void SelectTag() {}
    virtual void SelectTagBlock() {}
    virtual void GotoNextTag() {}
    virtual void GotoPreviousTag() {}
    virtual void InsertTextBlock(const QString&, const QString& = QString(), bool = false) {}
    // What `work` makes of the selection's text (nothing: no change)
    // replaces it as InsertTextBlock(text, QString(), true) does, as one
    // edit. The work, and what the editor makes of the text before it goes
    // in (its colours), run live under `label` (see modMain::RunWholePage):
    // Cancel or an ending meanwhile changes nothing. True once put in.
    using SelectionWork = std::function<std::optional<QString>(const QString&, const modMain::RunProgress&)>;
    // What replacing the selection by `text` needs before it goes in (its
    // colours) worked out now, under the live run's `live`; the step returned
    // then puts it in as one edit: within a live run (not null) over its loop
    // turns, answering false when Cancel took back what had gone in. Empty
    // once told to stop.
    using PutReplacement = std::function<bool(modMain::LiveRun*)>;
    virtual PutReplacement ColoredReplacement(const QString& text, const modMain::RunProgress&) {
        return [this, text](modMain::LiveRun*) {
            InsertTextBlock(text, QString(), true);
            return true;
        };
    }
    virtual bool ReplaceSelectionLive(const QString& label, const SelectionWork& work) {
        std::optional<QString> text;
        return modMain::RunWholePage(
            label,
            [&](const modMain::RunProgress& progress) {
                text = work(SelText(), progress);
                return text.has_value();
            },
            [&] { InsertTextBlock(*text, QString(), true); });
    }
    // Replaces each range (start, length; ascending, apart) by the text as
    // one step of the undo.
    virtual void ReplaceRanges(const std::vector<std::pair<int, int>>& ranges, const QString& text) {
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            SetSelection(range->first, range->second);
            InsertTextBlock(text, QString(), true);
        }
    }
    // The same within a live run: the ranges go in over its loop turns, an
    // ending meanwhile keeps them all. Cancel midway takes back those
    // replaced when `cancelTakesBack` (false: the text and the caret as they
    // were), or else replaces the rest at once.
    virtual bool ReplaceRangesLive(const std::vector<std::pair<int, int>>& ranges, const QString& text,
                                   modMain::LiveRun&, bool /*cancelTakesBack*/) {
        ReplaceRanges(ranges, text);
        return true;
    }
};
