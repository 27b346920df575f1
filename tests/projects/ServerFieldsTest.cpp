/*
 * Checks how a remote server's dialog fields are read and compared. FieldsOf turns a stored server
 * into editable texts and flags; IsServerModified compares those fields with a stored server or,
 * given null, with a new server's defaults; PortOf reads a port text; and ServerOf builds a server
 * back from the fields. A comparison ignores the description of a stored server and blanks around
 * texts, and compares the port as a number rather than as text.
 */
#include "projects/shared/ServerFields.h"

#include "tests/projects/RemoteServerSample.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Edit = std::function<void(ServerFields&)>;

// Every other field counts when it changes: the address and password compare with case, and a
// folder gains or loses a trailing slash as a real change.
TEST(ServerFields, AStoredServerIsModifiedByAnyFieldButItsDescription) {
    const std::tuple<const char*, Edit, bool> cases[] = {
        {"nothing", [](ServerFields&) {}, false},
        {"description", [](ServerFields& f) { f.Description = "Other"; }, false},
        {"blanks around texts", [](ServerFields& f) { f.Address = "  ftp.example.test "; }, false},
        {"port as 2121.0", [](ServerFields& f) { f.Port = " 2121.0"; }, false},
        {"address", [](ServerFields& f) { f.Address = "FTP.example.test"; }, true},
        {"user", [](ServerFields& f) { f.User = "bob"; }, true},
        {"password", [](ServerFields& f) { f.Password = "Secret"; }, true},
        {"remote folder", [](ServerFields& f) { f.RemoteFolder = "/www/"; }, true},
        {"local folder", [](ServerFields& f) { f.LocalFolder = "/home/anna/site"; }, true},
        {"port", [](ServerFields& f) { f.Port = "21"; }, true},
        {"password choice", [](ServerFields& f) { f.PromptForPassword = true; }, true},
        {"login messages", [](ServerFields& f) { f.ShowLoginMessages = true; }, true},
    };
    const RemoteServer server = sampleServer();
    for (const auto& [name, edit, modified] : cases) {
        ServerFields fields = serverfields::FieldsOf(server);
        edit(fields);
        EXPECT_EQ(serverfields::IsServerModified(fields, &server), modified) << name;
    }
}

// The rows show a new server's defaults: port 21, empty texts, a password asked for at login, and
// login messages shown.
TEST(ServerFields, ANewServerIsModifiedByAnythingANewOneLacks) {
    const std::tuple<const char*, Edit, bool> cases[] = {
        {"as new", [](ServerFields&) {}, false},
        {"port 21.0", [](ServerFields& f) { f.Port = "21.0"; }, false},
        {"port 021", [](ServerFields& f) { f.Port = "021"; }, false},
        {"blanks", [](ServerFields& f) { f.User = "   "; }, false},
        {"empty port", [](ServerFields& f) { f.Port = ""; }, true},
        {"port 22", [](ServerFields& f) { f.Port = "22"; }, true},
        {"port text", [](ServerFields& f) { f.Port = "ftp"; }, true},
        {"description", [](ServerFields& f) { f.Description = "New"; }, true},
        {"address", [](ServerFields& f) { f.Address = "a"; }, true},
        {"password", [](ServerFields& f) { f.Password = "x"; }, true},
        {"local folder", [](ServerFields& f) { f.LocalFolder = "/"; }, true},
        {"stored password", [](ServerFields& f) { f.PromptForPassword = false; }, true},
        {"no login messages", [](ServerFields& f) { f.ShowLoginMessages = false; }, true},
    };
    for (const auto& [name, edit, modified] : cases) {
        ServerFields fields;
        edit(fields);
        EXPECT_EQ(serverfields::IsServerModified(fields, nullptr), modified) << name;
    }
}

// PortOf skips leading blanks, reads the number the text starts with, and rounds halves to even,
// so "21.5" and "22.5" both give 22; a result outside 1 to 65535, such as "65535.5" rounding to
// 65536, or no number at all gives 0 here through value_or.
TEST(ServerFields, PortsReadAsTheNumberTheyStartWithRounded) {
    const std::pair<const char*, int> cases[] = {
        {"21", 21}, {" 021", 21},       {"2121abc", 2121}, {"65535", 65535}, {"21.5", 22}, {"22.5", 22},
        {"0.6", 1}, {"65535.4", 65535}, {"65535.5", 0},    {"0", 0},         {"-1", 0},    {"abc", 0},
        {"", 0},    {"99999", 0},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(serverfields::PortOf(text).value_or(0), port) << text;
}

// ServerOf trims every text, takes its port from the argument rather than the field, and keeps the
// reserved bytes of the server it is given.
TEST(ServerFields, TheServerOfTheFieldsIsTrimmedAndKeepsItsReservedBytes) {
    RemoteServer into = sampleServer();
    into.Reserved = QByteArray(134, '\x5a');
    ServerFields fields = serverfields::FieldsOf(sampleServer());
    fields.Description = "  Home Site  ";
    fields.Password = " pass word ";
    fields.PromptForPassword = false;
    // A stored password keeps its inner blank and loses only the outer ones.
    EXPECT_EQ(serverfields::ServerOf(fields, 990, into).Password, "pass word");
    // A server whose password is asked for keeps none, whatever the box held.
    fields.PromptForPassword = true;
    const RemoteServer made = serverfields::ServerOf(fields, 990, into);
    EXPECT_EQ(made.Description, "Home Site");
    EXPECT_EQ(made.Password, "");
    EXPECT_EQ(made.Port, 990);
    EXPECT_EQ(made.PasswordMode, 0);
    // The sample server hides login messages, and the fields carry that through unchanged.
    EXPECT_EQ(made.ShowLoginMessages, 0);
    EXPECT_EQ(made.Reserved, into.Reserved);
}

} // namespace
