// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/http_client.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string_view>

#include <curl/curl.h>

#include "online/catalogue_form.h"
#include "online/curl_texts.h"
#include "online/online_texts.h"
#include "online/web_text.h"
#include "shell/cp1251.h"
#include "shell/error.h"
#include "shell/file_io.h"
#include "shell/text_utils.h"

namespace pentad {
namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting request hands control to the caller's pump.
constexpr int kPumpIntervalMs = 50;
// This limit is passed to CURLOPT_MAXREDIRS; going past it ends the request with
// CURLE_TOO_MANY_REDIRECTS.
constexpr long kMaxRedirects = 20;

// Because call_once runs curl_global_init a single time even when several threads race into this
// function, every request path calls it before making handles.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one request collects.
struct Transfer {
    // Only the body of the last response is kept, because onHeader clears it whenever a new status
    // line arrives.
    std::string body;
    // configure overwrites this with the request's own limit before the transfer starts.
    size_t maxBytes = kMaxReplyBytes;
    // Set when onBody refuses data, so perform reports the size limit instead of the bare write
    // error it causes.
    bool tooLarge = false;
    // Holds the last "HTTP/" line received, trimmed; perform uses it as the error text for
    // statuses of 400 and above.
    std::string statusLine;
    // Holds the cumulative upload count reported last, so that onProgress can add only the
    // increase.
    curl_off_t uploaded = 0;
    // Bytes that went either way, for the minimum rate.
    curl_off_t moved = 0;
};

// For example, with maxBytes 100, a body of 90 bytes and a chunk of 20, the check 20 > 10 refuses
// the chunk. The subtraction cannot underflow, because the body never grows past maxBytes.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    // The chunk is counted before the limit check, so even refused data shows up as movement for
    // the rate check.
    t->moved += static_cast<curl_off_t>(length);
    if (length > t->maxBytes - t->body.size()) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, length);
    return length;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    t->moved += static_cast<curl_off_t>(length);
    std::string_view line(data, length);
    // Every header line passes through here, and only status lines are acted on.
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect or an interim reply) starts over.
        t->statusLine = trim(line);
        t->body.clear();
    }
    return length;
}

// libcurl reports cumulative upload totals here, and download bytes are already counted by onBody
// and onHeader. Adding only the increase lets a slow upload satisfy the minimum rate; returning 0
// means this callback never cancels the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto* t = static_cast<Transfer*>(user);
    if (uploaded > t->uploaded) {
        t->moved += uploaded - t->uploaded;
        t->uploaded = uploaded;
    }
    return 0;
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

// libcurl keeps a pointer to this list rather than a copy, so the caller must hold the HeaderList
// until the request ends.
HeaderList profileHeaders() {
    std::string accept = std::string("Accept: ") + kHttpAccept;
    return HeaderList(curl_slist_append(nullptr, accept.c_str()));
}

// Whole seconds of a limit, rounded up.
int secondsOf(long ms) {
    // For example, 1500 ms gives 2, 5000 gives 5, and 1 gives 1.
    return static_cast<int>((ms + 999) / 1000);
}

HttpDeadlines deadlinesFor(const HttpOptions& o) {
    // Explicit deadlines in the options take precedence over the defaults of the request kind.
    return o.deadlines ? *o.deadlines : deadlinesOf(o.kind);
}

// Sets everything a request of either kind carries. `errors` must outlive
// the request.
void configure(CURL* h, const std::string& address, const HttpOptions& o, Transfer& t,
               curl_slist* headers, char* errors) {
    // libcurl copies option strings, so the temporary returned by encodeAddress may go away after
    // this call.
    curl_easy_setopt(h, CURLOPT_URL, encodeAddress(address).c_str());
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, kHttpAcceptEncoding);
    curl_easy_setopt(h, CURLOPT_USERAGENT, kHttpUserAgent);
    // Any other scheme fails with CURLE_UNSUPPORTED_PROTOCOL.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves HTTPS for plain HTTP.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, isHttps(address) ? "https" : "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Only the connect limit is given to libcurl itself; perform enforces the total time and the
    // minimum rate.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, deadlinesFor(o).connectMs);
    // This keeps libcurl from using signals for its time-outs, which matters when other threads
    // are running.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // With this set, libcurl refuses a reply whose announced length is too big. Replies without an
    // announced length are caught by onBody instead.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    // Certificates and host names are always checked.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CAINFO, o.caFile.empty() ? nullptr : o.caFile.c_str());
    if (o.proxy && o.proxy->usable()) {
        curl_easy_setopt(h, CURLOPT_PROXY, o.proxy->server.c_str());
        curl_easy_setopt(h, CURLOPT_PROXYPORT, static_cast<long>(o.proxy->port));
        curl_easy_setopt(h, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        // The proxy carries every address, whatever the environment exempts.
        curl_easy_setopt(h, CURLOPT_NOPROXY, "");
        const bool login = !o.proxy->username.empty();
        curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, login ? o.proxy->username.c_str() : nullptr);
        curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, login ? o.proxy->password.c_str() : nullptr);
    } else {
        // An empty proxy also keeps proxies of the environment out.
        curl_easy_setopt(h, CURLOPT_PROXY, "");
    }
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // Without this setting libcurl would never call onProgress, and upload bytes would not count
    // toward the rate check.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    t.maxBytes = o.maxBytes;
}

// The address a request went to last (after its redirects).
std::string effectiveAddress(CURL* easy) {
    // The string belongs to the handle, so it is copied out. Messages built from it name the
    // server reached after any redirects.
    char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    return url != nullptr ? std::string(url) : std::string();
}

// Runs the configured request on `multi`, handing control to the pump while
// it waits and holding it to its deadlines. Throws pentad::Error on every
// failure, HTTP errors included.
void perform(CURLM* multi, CURL* easy, Transfer& t, const std::string& address,
             const HttpOptions& o, const char*) {
    enum class Stop { None, Cancelled, NoAnswer, Overdue };
    const HttpDeadlines d = deadlinesFor(o);
    Stop stop = Stop::None;
    CURLcode result = CURLE_OK;
    const Clock::time_point start = Clock::now();
    // The minimum rate is measured over whole windows once connected.
    std::optional<Clock::time_point> windowStart;
    curl_off_t windowMoved = 0;
    // The handle is removed again on every path out of this function, including the throws, so
    // HttpClient can reuse the same easy handle for the next request.
    curl_multi_add_handle(multi, easy);
    for (;;) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            curl_multi_remove_handle(multi, easy);
            throw Error(curlFailureText(CURLE_FAILED_INIT, effectiveAddress(easy)));
        }
        if (running == 0) {
            break;
        }
        // The poll waits up to 50 ms or until there is network activity, so the pump runs roughly
        // that often even when the server sends nothing.
        curl_multi_poll(multi, nullptr, 0, kPumpIntervalMs, nullptr);
        if (o.pump && o.pump()) {
            stop = Stop::Cancelled;
            break;
        }
        const Clock::time_point now = Clock::now();
        // A totalMs of 0 turns this limit off. The time is counted from the start of the request,
        // connection time included.
        if (d.totalMs > 0 && now - start >= std::chrono::milliseconds(d.totalMs)) {
            stop = Stop::Overdue;
            break;
        }
        // The rate window opens only once the connection stands, so connecting is governed by
        // connectMs alone. For a Service request, fewer than 256 bytes moved in 5000 ms gives
        // NoAnswer, reported as 5 seconds.
        if (!windowStart) {
            curl_off_t connected = 0;
            curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
            if (connected > 0) {
                windowStart = now;
                windowMoved = t.moved;
            }
        } else if (d.progressWindowMs > 0 &&
                   now - *windowStart >= std::chrono::milliseconds(d.progressWindowMs)) {
            if (t.moved - windowMoved < d.minBytes) {
                stop = Stop::NoAnswer;
                break;
            }
            // Each window starts over from the check that closed the previous one.
            windowStart = now;
            windowMoved = t.moved;
        }
    }
    // The result is read only when libcurl finished by itself; after a stop of our own, result
    // stays CURLE_OK and the stop decides the message.
    if (stop == Stop::None) {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                result = msg->data.result;
            }
        }
    }
    curl_multi_remove_handle(multi, easy);

    if (stop == Stop::Cancelled) {
        throw Error(texts::kRequestCancelled);
    }
    if (stop == Stop::NoAnswer) {
        throw Error(format(texts::kNoAnswer, messageHost(address), secondsOf(d.progressWindowMs)));
    }
    if (stop == Stop::Overdue || result == CURLE_OPERATION_TIMEDOUT) {
        // The only time-out libcurl keeps itself is the one of the connection.
        throw Error(stop == Stop::Overdue
                        ? format(texts::kReplyOverdue, messageHost(address), secondsOf(d.totalMs))
                        : format(texts::kNoConnection, messageHost(address), secondsOf(d.connectMs)));
    }
    // With the default 64 MB limit the message reads 64 megabytes. Integer division turns 1.5 MB
    // into 1, and a limit under 1 MB is given in bytes.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        constexpr size_t kMegabyte = 1024 * 1024;
        const std::string size =
            o.maxBytes >= kMegabyte
                ? format(texts::kSizeMegabytes, static_cast<int>(o.maxBytes / kMegabyte))
                : format(texts::kSizeBytes, static_cast<int>(o.maxBytes));
        throw Error(format(texts::kReplyTooLarge, size));
    }
    if (result != CURLE_OK) {
        // In the program's words: libcurl's own are English.
        throw Error(curlFailureText(result, effectiveAddress(easy)));
    }
    // The status is checked only after a transport success. With redirects followed it is the
    // final reply's status; a 3xx that was not followed is returned as success.
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (code >= 400) {
        throw Error(t.statusLine.empty() ? format("HTTP %d", static_cast<int>(code))
                                         : t.statusLine);
    }
}

// A one-shot request: fresh handles, discarded afterwards. `post` is the
// form body, or null for a GET.
std::string oneShot(const std::string& address, const HttpOptions& o, const std::string* post) {
    // The handles and the header list are freed by their unique_ptrs when the function returns,
    // also when perform throws.
    initCurlOnce();
    EasyHandle easy(curl_easy_init());
    MultiHandle multi(curl_multi_init());
    if (!easy || !multi) {
        throw Error(curlFailureText(CURLE_FAILED_INIT, address));
    }
    HeaderList headers = profileHeaders();
    char errors[CURL_ERROR_SIZE] = {};
    Transfer t;
    configure(easy.get(), address, o, t, headers.get(), errors);
    // Cookies live for this request only (kept across its redirects).
    curl_easy_setopt(easy.get(), CURLOPT_COOKIEFILE, "");
    if (post != nullptr) {
        // The size is set before COPYPOSTFIELDS so that libcurl copies exactly this many bytes.
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(post->size()));
        curl_easy_setopt(easy.get(), CURLOPT_COPYPOSTFIELDS, post->c_str());
    }
    perform(multi.get(), easy.get(), t, address, o, errors);
    return std::move(t.body);
}

}  // namespace

// Service, and any value outside the listed cases, gets kServiceDeadlines.
HttpDeadlines deadlinesOf(RequestKind kind) {
    switch (kind) {
        case RequestKind::Page:
            return kPageDeadlines;
        case RequestKind::Package:
            return kPackageDeadlines;
        case RequestKind::Service:
            break;
    }
    return kServiceDeadlines;
}

// For example, "a b" becomes "a%20b". "%" is not in the escaped set, so existing escapes pass
// through unchanged.
std::string encodeAddress(const std::string& address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(address.size());
    for (char c : address) {
        auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
            c == '`' || c == '{' || c == '|' || c == '}') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The split is at the first "=": "x=y=z" gives the name "x" and the value "y=z". A line with no
// "=" gives an empty value, and pairs are joined with "&".
std::string formBody(const std::vector<std::string>& lines) {
    std::string body;
    for (const std::string& line : lines) {
        size_t eq = line.find('=');
        std::string_view name(line);
        std::string_view value;
        if (eq != std::string::npos) {
            name = std::string_view(line).substr(0, eq);
            value = std::string_view(line).substr(eq + 1);
        }
        if (!body.empty()) {
            body += '&';
        }
        body += catalogue::formEncodeValue(name);
        body += '=';
        body += catalogue::formEncodeValue(value);
    }
    return body;
}

std::string httpGetText(const std::string& address, bool followRedirects,
                        const HttpOptions& options) {
    // The options are copied so that overriding followRedirects leaves the caller's options
    // untouched.
    HttpOptions o = options;
    o.followRedirects = followRedirects;
    return oneShot(address, o, nullptr);
}

void httpGetToFile(const std::string& address, const std::string& path,
                   const HttpOptions& options) {
    HttpOptions o = options;
    o.followRedirects = true;
    // oneShot throws before anything is written, so a failed request never touches the file.
    std::string body = oneShot(address, o, nullptr);
    writeFileAtomic(path, body);
}

std::string httpPostForm(const std::string& address, const std::vector<std::string>& lines,
                         bool followRedirects, const HttpOptions& options) {
    HttpOptions o = options;
    o.followRedirects = followRedirects;
    std::string body = formBody(lines);
    return oneShot(address, o, &body);
}

std::string httpPostBody(const std::string& address, const std::string& body,
                         const HttpOptions& options) {
    // The options are used exactly as given, followRedirects included.
    return oneShot(address, options, &body);
}

// Keeping libcurl types behind this struct lets the header avoid including curl.
struct HttpClient::Handles {
    EasyHandle easy;
    MultiHandle multi;
    HeaderList headers;
    // The handle keeps a pointer to it between requests.
    char errors[CURL_ERROR_SIZE] = {};
};

// A failed init is not thrown here; get checks the handles and throws on each call instead.
HttpClient::HttpClient() : m_handles(std::make_unique<Handles>()) {
    initCurlOnce();
    m_handles->easy.reset(curl_easy_init());
    m_handles->multi.reset(curl_multi_init());
    m_handles->headers = profileHeaders();
    if (m_handles->easy) {
        // Cookies are kept in this handle for the life of the client.
        curl_easy_setopt(m_handles->easy.get(), CURLOPT_COOKIEFILE, "");
    }
}

HttpClient::~HttpClient() = default;

std::string HttpClient::get(const std::string& address, bool decodeUtf8) {
    if (!m_handles->easy || !m_handles->multi) {
        throw Error(curlFailureText(CURLE_FAILED_INIT, address));
    }
    HttpOptions o;
    o.followRedirects = true;
    o.kind = RequestKind::Page;
    // The options are rebuilt from the public fields on every call, so changes to deadlines,
    // proxy, caFile or pump apply from the next get.
    o.deadlines = deadlines;
    o.proxy = m_proxy;
    o.caFile = caFile;
    o.pump = pump;
    char* errors = m_handles->errors;
    // The buffer is shared by every request of this client, so it is cleared before each one.
    errors[0] = '\0';
    Transfer t;
    CURL* easy = m_handles->easy.get();
    configure(easy, address, o, t, m_handles->headers.get(), errors);
    // This puts the reused handle back to GET before the request.
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    perform(m_handles->multi.get(), easy, t, address, o, errors);
    if (decodeUtf8) {
        return utf8ToCp1251(t.body);
    }
    return std::move(t.body);
}

void HttpClient::clearCookies() {
    if (m_handles->easy) {
        // "ALL" erases every cookie held in memory by this handle, and later requests start with
        // none.
        curl_easy_setopt(m_handles->easy.get(), CURLOPT_COOKIELIST, "ALL");
    }
}

}  // namespace pentad
