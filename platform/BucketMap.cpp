/*
 * Computes what a BucketMap finds and orders keys by: the tag for the lookup index comes from
 * TextHash, the bucket for the walking order from a separate 16-bit hash. The two are independent,
 * so a hash passed in ahead must be the key's TextHash and has no influence on the bucket.
 */
#include "platform/BucketMap.h"

#include "platform/Text.h"

#include <atomic>

namespace {

uint16_t HashBytes(std::string_view bytes) {
    uint16_t hash = 0;
    // Bytes from 0x80 up are sign-extended: the single byte 0xE9 hashes to 0xFFE9, not 0x00E9.
    for (char c : bytes)
        hash = static_cast<uint16_t>(hash * 33u + static_cast<uint16_t>(static_cast<int8_t>(c)));
    return hash;
}

} // namespace

uint64_t BucketMapNextVersion() {
    // One thread runs the program, but a counter that cannot tear costs nothing.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

BucketMapKey BucketMapKey::Of(std::string_view key) {
    return Of(key, TextHash(key));
}

BucketMapKey BucketMapKey::Of(std::string_view key, uint64_t hash) {
    BucketMapKey made = WithoutTextOf(key, hash);
    made.text = std::string(key);
    return made;
}

BucketMapKey BucketMapKey::WithoutTextOf(std::string_view key) {
    return WithoutTextOf(key, TextHash(key));
}

BucketMapKey BucketMapKey::WithoutTextOf(std::string_view key, uint64_t hash) {
    BucketMapKey made;
    made.tag = IdHashTable::TagOfHash(hash);
    made.bucket = static_cast<uint8_t>(BucketMapHash(key) % kBucketMapBuckets);
    return made;
}

uint16_t BucketMapHash(std::string_view key) {
    // ASCII text has the same bytes in both encodings, so only a key with a higher byte pays for
    // the conversion.
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::string win1252;
            if (text::Utf8ToWin1252(key, win1252))
                return HashBytes(win1252);
            break;
        }
    }
    return HashBytes(key);
}
