/*
 * Moves a remote server between its stored form and the dialog's fields: FieldsOf fills the
 * fields, IsServerModified tells whether they were changed, and PortOf with ServerOf turn them
 * back into a server to save. PasswordMode 0 stands for prompting for the password.
 */
#include "projects/shared/ServerFields.h"

#include "core/TextHelpers.h"
#include "platform/VbConvert.h"

namespace serverfields {

namespace {

// Only the typed field is trimmed; the stored text is compared as it is.
bool differs(const QString& field, const QString& stored) {
    return modMain::TrimBlanks(field) != stored;
}

} // namespace

bool IsServerModified(const ServerFields& fields, const RemoteServer* stored) {
    // Val takes the number the text starts with, unrounded, so "21abc" compares equal to 21 but
    // "21.4" does not.
    const double port = platform::Val(fields.Port);
    // A new server counts as modified once any text is filled, the port is not 21, or either box
    // is cleared.
    if (!stored) {
        return differs(fields.Description, {}) || differs(fields.Address, {}) || differs(fields.User, {}) ||
               differs(fields.Password, {}) || differs(fields.RemoteFolder, {}) ||
               differs(fields.LocalFolder, {}) || port != 21 || !fields.PromptForPassword ||
               !fields.ShowLoginMessages;
    }
    return differs(fields.Address, stored->Address) || differs(fields.User, stored->User) ||
           differs(fields.Password, stored->Password) || differs(fields.RemoteFolder, stored->RemoteFolder) ||
           differs(fields.LocalFolder, stored->LocalFolder) || port != stored->Port ||
           fields.PromptForPassword != (stored->PasswordMode == 0) ||
           fields.ShowLoginMessages != (stored->ShowLoginMessages != 0);
}

ServerFields FieldsOf(const RemoteServer& server) {
    ServerFields fields;
    fields.Description = server.Description;
    fields.Address = server.Address;
    fields.Port = QString::number(server.Port);
    fields.User = server.User;
    fields.Password = server.Password;
    fields.RemoteFolder = server.RemoteFolder;
    fields.LocalFolder = server.LocalFolder;
    fields.PromptForPassword = server.PasswordMode == 0;
    fields.ShowLoginMessages = server.ShowLoginMessages != 0;
    return fields;
}

std::optional<quint16> PortOf(const QString& text) {
    // "80.5" gives 80 and "81.5" gives 82; "0", "70000" or a text starting with no digit give
    // none.
    const double port = platform::RoundHalfEven(platform::Val(text));
    if (!(port >= 1 && port <= 65535))
        return std::nullopt;
    return quint16(port);
}

RemoteServer ServerOf(const ServerFields& fields, quint16 port, RemoteServer into) {
    into.Description = modMain::TrimBlanks(fields.Description);
    into.Address = modMain::TrimBlanks(fields.Address);
    into.Port = port;
    into.User = modMain::TrimBlanks(fields.User);
    into.PasswordMode = fields.PromptForPassword ? 0 : 1;
    // Prompting keeps no password, as EncodeRecord does.
    into.Password = fields.PromptForPassword ? QString() : modMain::TrimBlanks(fields.Password);
    into.RemoteFolder = modMain::TrimBlanks(fields.RemoteFolder);
    into.LocalFolder = modMain::TrimBlanks(fields.LocalFolder);
    into.ShowLoginMessages = fields.ShowLoginMessages ? 1 : 0;
    return into;
}

} // namespace serverfields
