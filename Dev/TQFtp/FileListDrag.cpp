/*
 * Tracks each list's armed flag and the drag under way from that list's mouse events. It maps a
 * finished drag to the transfer command the drop runs.
 */
#include "Dev/TQFtp/FileListDrag.h"

namespace ftp {

namespace {
constexpr int kLeft = 1;
}

void FileListDrag::MouseDown(FileList list, int button) {
    if (button == kLeft)
        armed(list) = true;
}

bool FileListDrag::MouseMove(FileList list, int button, int rows) {
    // No button down means the press ended somewhere else; the list is disarmed so a later move
    // cannot start a drag from it.
    if (button == 0) {
        armed(list) = false;
        return false;
    }
    if (button != kLeft || rows < 1 || !armed(list))
        return false;
    // A drag under way of either list ends; this list's begins.
    m_dragging = true;
    m_source = list;
    return true;
}

void FileListDrag::MouseUp(FileList list, int button) {
    if (button == kLeft)
        armed(list) = false;
}

QString FileListDrag::Drop(FileList target) {
    if (!m_dragging)
        return QString();
    m_dragging = false;
    // Dropping onto the source list only ends the drag; both armed flags stay as they are.
    if (target == m_source)
        return QString();
    m_localArmed = false;
    m_remoteArmed = false;
    return target == FileList::Remote ? QStringLiteral("Put File(s)") : QStringLiteral("Get File(s)");
}

} // namespace ftp
