/*
 * Encodes a pixel buffer as a PNG in one pass, without holding the compressed image in memory.
 * encodePng checks the image, sends the signature and header, then subtracts from each row the one
 * above and gives the result to a Stream as literal bytes or as repeats of the last pixel. The
 * Stream packs these into bits, keeps the checksum and sends an IDAT chunk whenever its buffer
 * fills. Its finish has to run once, after the last row and before the IEND chunk. A sink that
 * returns false ends the work with an exception.
 */
#include "figures/png_encoder.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kavri::figures {

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;
constexpr unsigned char kFilterUp = 2;
constexpr uint32_t kAdlerBase = 65521;
constexpr int kMaxMatchPixels = 86;  // 258 bytes, deflate's longest match

void bigEndian(unsigned char* at, uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

// The length test lets chunk pass a null pointer for a chunk without data, as IEND is.
void send(const ByteSink& sink, const unsigned char* data, std::size_t length) {
    if (length > 0 && !sink(data, static_cast<unsigned int>(length))) {
        throw std::runtime_error("cannot write the PNG: the bytes could not be kept");
    }
}

// One chunk: length, type, data, CRC of type and data.
void chunk(const ByteSink& sink, const char* type, const unsigned char* data, std::size_t length) {
    std::array<unsigned char, 8> head{};
    bigEndian(head.data(), static_cast<uint32_t>(length));
    std::memcpy(head.data() + 4, type, 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    // zlib's crc32 returns its starting value when given a null buffer, which would lose the CRC
    // of the type, so empty data is skipped.
    if (length > 0) {
        crc = crc32(crc, data, static_cast<uInt>(length));
    }
    std::array<unsigned char, 4> tail{};
    bigEndian(tail.data(), static_cast<uint32_t>(crc));
    send(sink, head.data(), head.size());
    send(sink, data, length);
    send(sink, tail.data(), tail.size());
}

// Deflate sends a Huffman code from its top bit, while Stream::put writes from the low bit, so
// codes are turned round once here: 001 in three bits becomes 100.
uint32_t reversed(uint32_t code, int bits) {
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i) {
        r = (r << 1) | ((code >> i) & 1);
    }
    return r;
}

// Deflate's fixed codes, bit-reversed for writing low bit first.
struct FixedCodes {
    std::array<uint16_t, 288> code{};
    std::array<uint8_t, 288> bits{};
    // Per match length 3..258: the length's symbol with its extra bits,
    // and how many bits that makes.
    std::array<uint32_t, 259> length{};
    std::array<uint8_t, 259> lengthBits{};

    FixedCodes() {
        for (uint32_t s = 0; s < 288; ++s) {
            // Each range of symbols has consecutive codes of one width: the first code, the bits
            // and the first symbol of the range.
            const auto [base, n, first] = s < 144   ? std::array<uint32_t, 3>{0x30, 8, 0}
                                          : s < 256 ? std::array<uint32_t, 3>{0x190, 9, 144}
                                          : s < 280 ? std::array<uint32_t, 3>{0, 7, 256}
                                                    : std::array<uint32_t, 3>{0xC0, 8, 280};
            bits[s] = static_cast<uint8_t>(n);
            code[s] = static_cast<uint16_t>(reversed(base + s - first, static_cast<int>(n)));
        }
        static constexpr uint16_t kBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr uint8_t kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int i = 0; i < 29; ++i) {
            // 259 stands as the end of the last group, so that length 258 gets its own symbol; the
            // group before it stops at 257.
            const int end = i + 1 < 29 ? kBase[i + 1] : 259;
            for (int len = kBase[i]; len < end && len <= 258; ++len) {
                const int s = 257 + i;
                // The extra bits sit above the reversed code and are not reversed themselves.
                // Length 12 is in the group from 11, symbol 265: its code 9 in 7 bits reverses to
                // 72, the extra bit adds 1 << 7, and 200 goes out in 8 bits.
                length[len] = code[s] | static_cast<uint32_t>(len - kBase[i]) << bits[s];
                lengthBits[len] = static_cast<uint8_t>(bits[s] + kExtra[i]);
            }
        }
    }
};

// The zlib stream of the image data, low bit first, handed on as IDAT
// chunks as it fills; the Adler-32 of the data kept alongside.
class Stream {
  public:
    explicit Stream(const ByteSink& sink) : sink_(sink) {
        out_[used_++] = 0x78;  // deflate, 32 KB window
        out_[used_++] = 0x01;  // fastest, check bits
        put(0b011, 3);         // the last block, fixed codes
    }

    void literal(unsigned char byte) {
        put(codes_.code[byte], codes_.bits[byte]);
        a_ += byte;
        b_ += a_;
        // The remainder is put off until b_ is large, which saves a division per byte. By then a_
        // has reached only about a million, so the next addition still fits in 32 bits.
        if (b_ >= 0x7FFF0000) {
            a_ %= kAdlerBase;
            b_ %= kAdlerBase;
        }
    }

    // `pixels` repeats of the 3 bytes just written.
    void repeat(uint32_t rgb, int pixels) {
        // The match copies from 3 bytes back, so the last three literals must have been exactly
        // this pixel.
        const uint64_t c0 = rgb >> 16 & 0xFF, c1 = rgb >> 8 & 0xFF, c2 = rgb & 0xFF;
        const uint64_t k = static_cast<uint64_t>(pixels);
        const uint64_t sum = c0 + c1 + c2;
        const uint64_t a = a_ % kAdlerBase;
        // Gives the checksum that adding byte by byte would give. One pixel adds 3a + 3*c0 + 2*c1
        // + c2 to b, and a grows by the sum from pixel to pixel, hence the k(k-1)/2 term. Bytes 1,
        // 2, 3 repeated twice from a = 1, b = 0: 6 + 20 + 18 = 44 for b, and 13 for a.
        b_ = static_cast<uint32_t>((b_ % kAdlerBase + 3 * k % kAdlerBase * a +
                                    k * (3 * c0 + 2 * c1 + c2) + 3 * sum * (k * (k - 1) / 2)) %
                                   kAdlerBase);
        a_ = static_cast<uint32_t>((a + k * sum) % kAdlerBase);
        // A run of 100 pixels becomes a match of 258 bytes and one of 42.
        for (; pixels > 0; pixels -= kMaxMatchPixels) {
            const int len = 3 * std::min(pixels, kMaxMatchPixels);
            put(codes_.length[len], codes_.lengthBits[len]);
            put(0b01000, 5);  // distance 3: code 2, reversed
        }
    }

    void finish() {
        put(codes_.code[256], codes_.bits[256]);
        // Up to 31 bits may still wait in the accumulator; the last byte is filled up with zero
        // bits, since the checksum must start on a whole byte.
        for (; fill_ > 0; fill_ -= 8) {
            out_[used_++] = static_cast<unsigned char>(acc_);
            acc_ >>= 8;
        }
        bigEndian(out_.data() + used_, (b_ % kAdlerBase) << 16 | (a_ % kAdlerBase));
        chunk(sink_, "IDAT", out_.data(), used_ + 4);
        used_ = 0;
    }

  private:
    void put(uint32_t value, int bits) {
        // The value must have no bits set beyond its count, or they would corrupt what follows.
        // Fewer than 32 bits are waiting on entry and a call adds at most 13, so 64 are ample.
        acc_ |= static_cast<uint64_t>(value) << fill_;
        fill_ += bits;
        if (fill_ >= 32) {
            for (int i = 0; i < 4; ++i) {
                out_[used_++] = static_cast<unsigned char>(acc_ >> 8 * i);
            }
            acc_ >>= 32;
            fill_ -= 32;
            // A chunk may end anywhere in the stream, as PNG readers join the IDAT data before
            // inflating it.
            if (used_ >= kChunkBytes) {
                chunk(sink_, "IDAT", out_.data(), used_);
                used_ = 0;
            }
        }
    }

    // A reference, so the caller's sink must outlive the stream.
    const ByteSink& sink_;
    const FixedCodes codes_;
    // The spare 16 bytes take what goes past the mark: up to 4 from put, or up to 4 flushed bits'
    // worth and 4 of checksum from finish.
    std::vector<unsigned char> out_ = std::vector<unsigned char>(kChunkBytes + 16);
    std::size_t used_ = 0;
    uint64_t acc_ = 0;
    int fill_ = 0;
    // Adler-32 starts from 1 and 0.
    uint32_t a_ = 1;
    uint32_t b_ = 0;
};

uint32_t pixel(const unsigned char* row, std::size_t x) {
    uint32_t p = 0;
    std::memcpy(&p, row + 4 * x, 4);
    return p;
}

// The pixel less the one above, byte by byte, as 0x00RRGGBB.
uint32_t upFiltered(uint32_t p, uint32_t q) {
    // Differences wrap modulo 256, so 5 less 7 is 0xFE; the mask drops borrows and the unused top
    // byte.
    const uint32_t r = ((p >> 16) - (q >> 16)) & 0xFF;
    const uint32_t g = ((p >> 8) - (q >> 8)) & 0xFF;
    const uint32_t b = (p - q) & 0xFF;
    return r << 16 | g << 8 | b;
}

// The end of the run of pixels from `x` that equal those above them (their
// filtered bytes zero): two pixels at a time.
std::size_t endOfSame(const unsigned char* row, const unsigned char* above, std::size_t x,
                      std::size_t width) {
    constexpr uint64_t kColour = 0x00FFFFFF00FFFFFFull;
    for (; x + 2 <= width; x += 2) {
        uint64_t p = 0;
        uint64_t q = 0;
        std::memcpy(&p, row + 4 * x, 8);
        std::memcpy(&q, above + 4 * x, 8);
        // One of the two pixels differs; the loop below finds which, and also takes the odd last
        // pixel of a row.
        if (((p ^ q) & kColour) != 0) {
            break;
        }
    }
    while (x < width && ((pixel(row, x) ^ pixel(above, x)) & 0xFFFFFF) == 0) {
        ++x;
    }
    return x;
}

}  // namespace

void encodePng(const PixelRows& image, const ByteSink& sink) {
    if (image.width <= 0 || image.height <= 0 || image.data == nullptr ||
        image.stride < image.width * 4) {
        throw std::runtime_error("cannot write the PNG: no image");
    }
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    send(sink, kSignature, sizeof kSignature);
    std::array<unsigned char, 13> header{};
    bigEndian(header.data(), static_cast<uint32_t>(image.width));
    bigEndian(header.data() + 4, static_cast<uint32_t>(image.height));
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB; compression, filter and interlace methods 0
    chunk(sink, "IHDR", header.data(), header.size());

    const auto w = static_cast<std::size_t>(image.width);
    // PNG takes the row above the first as zeros, so the first row passes through unchanged.
    const std::vector<unsigned char> zeros(4 * w, 0);
    Stream stream(sink);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* row = image.data + static_cast<std::size_t>(y) * image.stride;
        const unsigned char* above =
            y == 0 ? zeros.data() : row - static_cast<std::ptrdiff_t>(image.stride);
        stream.literal(kFilterUp);
        uint32_t last = 0;
        for (std::size_t x = 0; x < w;) {
            const uint32_t f = upFiltered(pixel(row, x), pixel(above, x));
            // The first pixel of a row is sent as literals, because the filter byte lies between
            // it and the previous row's pixels. Filtered pixels A A A B become three literals, a
            // match of 6 bytes and three literals.
            if (x > 0 && f == last) {
                // A run of the same filtered pixel: one match per 86 pixels.
                std::size_t end = x + 1;
                // A zero difference means equality with the row above, which can be tested two
                // pixels at a time without filtering.
                if (last == 0) {
                    end = endOfSame(row, above, end, w);
                }
                while (end < w && upFiltered(pixel(row, end), pixel(above, end)) == last) {
                    ++end;
                }
                stream.repeat(last, static_cast<int>(end - x));
                x = end;
                continue;
            }
            stream.literal(static_cast<unsigned char>(f >> 16));
            stream.literal(static_cast<unsigned char>(f >> 8));
            stream.literal(static_cast<unsigned char>(f));
            last = f;
            ++x;
        }
    }
    stream.finish();
    chunk(sink, "IEND", nullptr, 0);
}

}  // namespace kavri::figures
