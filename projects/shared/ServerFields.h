#pragma once

#include "projects/shared/ServersFile.h"

#include <QString>
#include <optional>

// What the fields of the remote-server dialog hold, as typed.
struct ServerFields {
    QString Description;
    QString Address;
    QString Port = QStringLiteral("21");
    QString User;
    QString Password;
    QString RemoteFolder;
    QString LocalFolder;
    bool PromptForPassword = true; // the first of the two password choices
    bool ShowLoginMessages = true;
};

namespace serverfields {

// Whether the fields differ from the stored server they show, or, with no
// stored server (a new one), from the fields of a new server. Texts compare
// trimmed and with regard to case, the port as the number its text starts
// with; a stored server's description is not compared.
bool IsServerModified(const ServerFields& fields, const RemoteServer* stored);

// The fields that show a stored server.
ServerFields FieldsOf(const RemoteServer& server);

// The port the text gives: the number it starts with, rounded (a half to the
// even one); none unless it is a port from 1 to 65535.
std::optional<quint16> PortOf(const QString& text);

// The server the fields describe (texts trimmed), keeping what the fields do
// not show (the reserved bytes) from into. A server whose password is asked
// for gets none.
RemoteServer ServerOf(const ServerFields& fields, quint16 port, RemoteServer into = {});

} // namespace serverfields
