/*
 * Passes design commands, id and option unchanged, to the documents-and-views port.
 */
#include "tools/DocumentsDesignTarget.h"

#include "mainwindow/DocumentsViewsPort.h"

void DocumentsDesignTarget::ExecCommand(int commandId, int option) {
    m_documents.DesignExecCommand(commandId, option);
}
