#pragma once

// The FTP client's own version, as its About box and title panel show it.
namespace ftp {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 1;

} // namespace ftp
