// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/proxy_settings.h"

#include "online/online_texts.h"
#include "shell/ini_file.h"

namespace pentad {
namespace {

constexpr const char* kModeKey = "ProxyMode";
constexpr const char* kServerKey = "ProxyServer";
constexpr const char* kPortKey = "ProxyPort";
constexpr const char* kUserKey = "ProxyUsername";
constexpr const char* kPasswordKey = "ProxyPassword";

}  // namespace

// Example: a mode of 7 in the file acts as 0, no proxy.
int effectiveProxyMode(const TProxy& proxy) {
    return proxy.Mode == kProxyAutomatic || proxy.Mode == kProxyManual ? proxy.Mode : kProxyNone;
}

void loadProxySettings(const IniFile& ini, TProxy& proxy) {
    const char* section = texts::kProxySection;
    // The server is read first because its presence decides the default of the mode key.
    proxy.Server = ini.readString(section, kServerKey, "");
    const long long fallback = proxy.Server.empty() ? kProxyNone : kProxyManual;
    const long long mode = ini.readInt(section, kModeKey, fallback);
    // Any stored mode other than 1 or 2 is kept as none, so a later save writes 0.
    proxy.Mode =
        static_cast<uint8_t>(mode == kProxyAutomatic || mode == kProxyManual ? mode : kProxyNone);
    // The port defaults to 80 and is not range-checked.
    proxy.Port = static_cast<int32_t>(ini.readInt(section, kPortKey, kDefaultProxyPort));
    proxy.Username = ini.readString(section, kUserKey, "");
    proxy.Password = ini.readString(section, kPasswordKey, "");
    // Candidates from an earlier search are dropped. Saved is true because the memory now matches
    // the file.
    proxy.Candidates.clear();
    proxy.Saved = true;
}

void markProxySecrets(IniFile& ini) {
    ini.markSecret(texts::kProxySection, kPasswordKey);
}

void saveProxySettings(IniFile& ini, TProxy& proxy) {
    const char* section = texts::kProxySection;
    {
        // The five writes happen inside one Batch scope, which ends at the closing brace.
        IniFile::Batch batch(ini);
        ini.writeInt(section, kModeKey, proxy.Mode);
        ini.writeString(section, kServerKey, proxy.Server);
        ini.writeInt(section, kPortKey, proxy.Port);
        ini.writeString(section, kUserKey, proxy.Username);
        ini.writeString(section, kPasswordKey, proxy.Password);
    }
    // Saved is set only after the batch closes, so a throw while writing leaves it unchanged.
    proxy.Saved = true;
}

std::optional<ProxyEndpoint> proxyEndpoint(const TProxy& proxy) {
    if (effectiveProxyMode(proxy) == kProxyNone) {
        return std::nullopt;
    }
    // ProxyEndpoint decides whether the endpoint is usable; an unusable one is treated as no
    // proxy, the same as mode 0.
    ProxyEndpoint p{proxy.Server, proxy.Port, proxy.Username, proxy.Password};
    if (!p.usable()) {
        return std::nullopt;
    }
    return p;
}

// The mode and candidates are kept. Saved becomes false because the memory no longer matches the
// file.
void clearChosenProxy(TProxy& proxy) {
    proxy.Server.clear();
    proxy.Port = 0;
    proxy.Username.clear();
    proxy.Password.clear();
    proxy.Saved = false;
}

}  // namespace pentad
