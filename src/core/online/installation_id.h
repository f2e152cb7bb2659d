// SPDX-License-Identifier: GPL-3.0-or-later
// The identifier an installation sends to a catalogue server. The server
// takes it as the proof of who is asking, so it is a secret between the
// installation and that one server: each server gets its own, derived from
// the installation's secret and the server's address, and one server's
// operator learns nothing that would let him act as the user on another.
#pragma once

#include <string>
#include <string_view>

namespace pentad {

// The address as it names one server: scheme and host in lower case, the
// scheme's default port and trailing "/" left out.
std::string normalizedServerAddress(std::string_view address);

// HMAC-SHA-256 of the normalized address under the secret, as 64 lowercase
// hexadecimal digits.
std::string perServerId(std::string_view secret, std::string_view serverAddress);

// A new installation secret: 32 random bytes as hexadecimal digits. Throws
// pentad::Error when the system has no random bytes to give.
std::string newInstallationSecret();

}  // namespace pentad
