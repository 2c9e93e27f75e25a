/*
 * Checks the hashes, Base64 and AES-128-ECB helpers against published test vectors, round trips
 * and malformed input. Decoding and cipher calls return a CryptoResult that tests as true on
 * success and otherwise carries an error text. Aes128EcbBase64 does encryption and encoding as a
 * stream: plaintext goes in through Add, text comes out through a callback, and Finish completes
 * it. Its output is compared with the one-shot Aes128Ecb and Base64 calls, so those serve as its
 * reference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/crypto/Aes128Ecb.h"
#include "platform/crypto/Aes128EcbBase64.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Sha1.h"

using namespace platform;

namespace {

Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Two digits make a byte, so "6bc1" gives 6b and c1. Testing i + 1 against the size drops an
    // odd last digit and copes with an empty string, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

}  // namespace

TEST(Md5, Rfc1321TestSuite) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : vectors) {
        EXPECT_EQ(Md5::Hex(input), hex) << '"' << input << '"';
        EXPECT_EQ(Md5::Digest(input), FromHex(hex));
    }
}

TEST(Md5, HashesUtf8BytesOfText) {
    // The text's own bytes are hashed: "é" is the two bytes c3 a9.
    EXPECT_EQ(Md5::Hex("\xc3\xa9"), ToHex(Md5::Digest(Bytes{0xc3, 0xa9})));
    // The single byte e9 is the same letter in Latin-1. Equal hashes would mean the text had been
    // converted before hashing.
    EXPECT_NE(Md5::Hex("\xc3\xa9"), Md5::Hex("\xe9"));
}

TEST(Sha1, Fips180Vectors) {
    EXPECT_EQ(Sha1::Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1::Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // These 56 bytes leave too little room in a 64-byte block for the end marker and the 8-byte
    // length, so the padding runs into a second block.
    EXPECT_EQ(Sha1::Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1::Digest("abc").size(), Sha1::kSize);
}

TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        CryptoResult back = Base64::Decode(encoded);
        ASSERT_TRUE(back) << encoded << ": " << back.error;
        EXPECT_EQ(back.Text(), plain);
    }
}

TEST(Base64, StandardAlphabetAndNoLineBreaksForLongInput) {
    Bytes all(3000);
    // Since 7 shares no factor with 256, the low byte runs through all 256 values before it
    // repeats.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
    std::string text = Base64::Encode(all);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // 3000 is a multiple of 3, so the text is 3000 / 3 * 4 = 4000 characters with no padding.
    EXPECT_EQ(text.size(), 4000u);
    // The bits 111110 111111 1111(00) are the values 62, 63 and 60, that is '+', '/' and '8'. This
    // input therefore uses both symbols in which the standard and URL-safe alphabets differ.
    EXPECT_EQ(Base64::Encode(Bytes{0xfb, 0xff}), "+/8=");
    EXPECT_EQ(Base64::Decode(text).value, all);
}

TEST(Base64, RejectsInvalidText) {
    // Covers wrong lengths, missing, excess or misplaced padding, whitespace, the URL-safe symbols
    // and a foreign character. The decoder is strict and does not skip line breaks.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v\n", " Zm9v", "Zm9v YmFy", "Zg=a",
                            "Z=g=", "-_8=", "Zm9v*mFy", "Zm9vYmFy===="}) {
        CryptoResult r = Base64::Decode(bad);
        EXPECT_FALSE(r) << '"' << bad << '"';
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(Aes128Ecb, NistSp800_38aVectorIsTheFirstBlock) {
    // NIST SP 800-38A F.1.1 ECB-AES128, blocks 1 and 2; PKCS7 then adds one full pad block.
    Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    Bytes expected = FromHex("3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf");
    CryptoResult cipher = Aes128Ecb::Encrypt(key, plain);
    ASSERT_TRUE(cipher) << cipher.error;
    ASSERT_EQ(cipher.value->size(), 48u);
    // Only the first 32 bytes can be compared with the standard, as the third block is the
    // enciphered padding.
    EXPECT_EQ(Bytes(cipher.value->begin(), cipher.value->begin() + 32), expected);

    CryptoResult back = Aes128Ecb::Decrypt(key, *cipher.value);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, plain);
}

TEST(Aes128Ecb, Fips197AppendixCVector) {
    Bytes key = FromHex("000102030405060708090a0b0c0d0e0f");
    CryptoResult cipher = Aes128Ecb::Encrypt(key, FromHex("00112233445566778899aabbccddeeff"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(ToHex(*cipher.value).substr(0, 32), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(Aes128Ecb, PaddingRoundTripsEveryLengthAroundABlock) {
    const std::string key = "0123456789abcdef";
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        std::string plain(n, 'x');
        CryptoResult cipher = Aes128Ecb::Encrypt(key, plain);
        ASSERT_TRUE(cipher);
        // Padding adds at least one byte: 15 bytes give 16, 16 give 32, and an empty text still
        // gives one block of 16.
        EXPECT_EQ(cipher.value->size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Aes128Ecb::Decrypt(key, *cipher.value).Text(), plain) << n;
    }
}

TEST(Aes128Ecb, BadInputFailsCleanly) {
    const std::string key = "0123456789abcdef";
    // The text has 15 bytes, so the ciphertext is a single block with one byte of padding, and
    // flipping a bit in its last byte garbles the whole block.
    Bytes cipher = *Aes128Ecb::Encrypt(key, std::string_view("{\"userid\":\"u1\"}")).value;

    Bytes tamperedLast = cipher;
    tamperedLast.back() ^= 0x01;
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    Bytes empty;

    struct Case {
        const char* what;
        std::string key;
        Bytes data;
    } cases[] = {
        {"tampered last block", key, tamperedLast},
        {"wrong key", "fedcba9876543210", cipher},
        {"not a multiple of 16", key, truncated},
        {"empty", key, empty},
        {"short key", "short", cipher},
        {"long key", "0123456789abcdef0", cipher},
    };
    for (const Case& c : cases) {
        CryptoResult r = Aes128Ecb::Decrypt(c.key, c.data);
        EXPECT_FALSE(r) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        // A failed result must give empty text, so no partly decrypted data reaches a caller.
        EXPECT_TRUE(r.Text().empty()) << c.what;
    }
    EXPECT_FALSE(Aes128Ecb::Encrypt("short", "data"));
}

TEST(Aes128EcbBase64, GivesTheOneShotTextForEverySizeAroundItsChunksHoweverThePiecesAreCut) {
    const std::string key = "0123456789abcdef";
    constexpr std::size_t chunk = Aes128EcbBase64::kChunk;
    std::string all(3 * chunk + 40, '\0');
    // ECB turns equal blocks into equal output, so repeating data could hide a swapped or doubled
    // block. The i / 7 term keeps the pattern from repeating every 256 bytes.
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<char>(i * 131 + i / 7);
    // The sizes sit around the 16-byte block, around 48, where blocks and Base64's groups of three
    // bytes line up, and around the stream's own chunk.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                             std::size_t{47}, std::size_t{48}, std::size_t{49}, chunk - 1, chunk, chunk + 1,
                             2 * chunk + 16, 3 * chunk + 40}) {
        const std::string_view plain = std::string_view(all).substr(0, size);
        const std::string want = Base64::Encode(*Aes128Ecb::Encrypt(key, plain).value);
        // Pieces gathered before the cipher, pieces enciphered where they stand, and both mixed
        // (short runs and escapes between long runs, as a record's JSON comes).
        const std::vector<std::vector<std::size_t>> cuts = {
            {1}, {7}, {Aes128EcbBase64::kDirect - 1}, {Aes128EcbBase64::kDirect}, {4096},
            {Aes128EcbBase64::kSlice + 5}, {chunk + 3}, {size + 1}, {3, 2400, 2, 1, 700, 5000}};
        for (const auto& cut : cuts) {
            // Single bytes are tried on the smaller sizes only, which limits the number of Add
            // calls.
            if (cut[0] == 1 && size > 4096) continue;
            std::string joined;
            // The callback appends to joined by reference, so joined is declared first and
            // outlives the stream.
            Aes128EcbBase64 stream(key, [&joined](std::string_view part) { joined += part; });
            std::size_t next = 0;
            // The step uses the same cut entry as the Add before it, because next moves on only
            // here. substr shortens the last piece. For size 0 there is no Add at all, and Finish
            // alone must produce the padding block.
            for (std::size_t at = 0; at < size; at += cut[next++ % cut.size()])
                stream.Add(plain.substr(at, cut[next % cut.size()]));
            ASSERT_TRUE(stream.Finish()) << stream.Error();
            ASSERT_EQ(joined, want) << size << " bytes in pieces of " << cut[0] << (cut.size() > 1 ? " and others" : "");
        }
    }
}

TEST(Aes128EcbBase64, AKeyOfAnotherLengthGivesNoTextAndAReason) {
    for (std::string_view key : {"", "short", "0123456789abcdef0"}) {
        std::string joined;
        Aes128EcbBase64 stream(key, [&joined](std::string_view part) { joined += part; });
        // Add is still allowed with an unusable key. The failure is reported by Finish, and the
        // callback must not have received anything.
        stream.Add("some plain text");
        EXPECT_FALSE(stream.Finish());
        EXPECT_EQ(joined, "");
        // The error has to name the required length, so a change of its wording must keep "16
        // bytes".
        EXPECT_NE(stream.Error().find("16 bytes"), std::string::npos);
    }
}
