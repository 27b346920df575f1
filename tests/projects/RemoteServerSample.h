#pragma once

#include "projects/shared/ServersFile.h"

// A stored server with every field off its default, for the servers.dat
// and dialog-field tests.
inline RemoteServer sampleServer() {
    RemoteServer server;
    server.Description = "Home Site";
    server.Address = "ftp.example.test";
    server.Port = 2121;
    server.User = "anna";
    server.PasswordMode = 1;
    server.Password = "secret";
    server.RemoteFolder = "/www";
    server.LocalFolder = "/home/anna/site/";
    server.ShowLoginMessages = 0;
    return server;
}
