#pragma once

#include <QString>

// Dragging files from one file list of the FTP client to the other. Each list
// has a flag that the left button arms; the first move with only the left
// button down over a list that holds a row starts a drag of that list (no
// distance to cover first). Only the other file list takes the drop: from
// the local list it puts the selected files, from the remote list it gets
// them. Mouse buttons are the values of a list's mouse events (1 left,
// 2 right, 4 middle; a combination is their sum).
namespace ftp {

enum class FileList { Local, Remote };

class FileListDrag {
public:
    void MouseDown(FileList list, int button);
    // True when this move starts (or restarts) a drag of the list.
    bool MouseMove(FileList list, int button, int rows);
    void MouseUp(FileList list, int button);

    // The list being dragged, if any.
    bool Dragging() const { return m_dragging; }
    FileList Source() const { return m_source; }

    // The command a drop runs: "Put File(s)" for the local list dropped on
    // the remote one, "Get File(s)" the other way, "" for any other drop
    // (which changes nothing). An accepted drop clears both flags.
    QString Drop(FileList target);
    // A drag ended over anything else: no list under the pointer takes it.
    void DropElsewhere() { m_dragging = false; }

    bool Armed(FileList list) const { return list == FileList::Local ? m_localArmed : m_remoteArmed; }

private:
    bool& armed(FileList list) { return list == FileList::Local ? m_localArmed : m_remoteArmed; }

    bool m_localArmed = false;
    bool m_remoteArmed = false;
    bool m_dragging = false;
    FileList m_source = FileList::Local;
};

} // namespace ftp
