// SPDX-License-Identifier: GPL-3.0-or-later
// A gzip bomb: a small request body that swells a thousandfold when decoded,
// for the tests that make sure the server never decodes one.
#pragma once

#include <zlib.h>

#include <string>

namespace pentad::server::test {

// `decoded` zero bytes gzip-compressed.
inline std::string gzipBomb(size_t decoded) {
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(1 << 20, '\0');
    std::string out;
    char buf[1 << 16];
    for (size_t done = 0; done < decoded; done += zeros.size()) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        int flush = done + zeros.size() >= decoded ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            deflate(&z, flush);
            out.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

}  // namespace pentad::server::test
