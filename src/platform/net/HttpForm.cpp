/*
 * Collects form parts in order, picks the wire encoding from their content and writes the
 * URL-encoded body. The HTTP client asks for the encoding first and calls for the body only when
 * it is not multipart.
 */
#include "platform/net/HttpForm.h"

namespace platform {

HttpForm HttpForm::Multipart() {
    HttpForm form;
    form.multipart_ = true;
    return form;
}

HttpForm& HttpForm::AddField(std::string name, std::string value) {
    parts_.push_back(HttpFormPart{std::move(name), std::move(value), false, {}, {}});
    return *this;
}

HttpForm& HttpForm::AddFile(std::string name, std::string fileName, std::string bytes,
                            std::string contentType) {
    parts_.push_back(HttpFormPart{std::move(name), std::move(bytes), true, std::move(fileName),
                                  std::move(contentType)});
    return *this;
}

HttpForm::Encoding HttpForm::WireEncoding() const {
    if (multipart_) return Encoding::Multipart;
    for (const auto& part : parts_) {
        // Only values are measured, in code points: 256 two-byte letters (512 bytes) still go
        // URL-encoded, 257 letters do not.
        if (part.isFile || CharacterCount(part.value) > kMaxUrlEncodedValueLength) {
            return Encoding::Multipart;
        }
    }
    return Encoding::UrlEncoded;
}

std::string HttpForm::UrlEncodedBody() const {
    std::string body;
    for (const auto& part : parts_) {
        if (part.isFile) continue;
        // Even a part with empty name and value leaves "=", so a non-empty body reliably means
        // that a separator is due.
        if (!body.empty()) body += '&';
        body += UrlEncode(part.name);
        body += '=';
        body += UrlEncode(part.value);
    }
    return body;
}

std::string HttpForm::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // index kHex out of range.
        const auto byte = static_cast<unsigned char>(ch);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += ch;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: é is the bytes C3 A9 and becomes %C3%A9.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::size_t HttpForm::CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char ch : utf8) {
        // Continuation bytes have the form 10xxxxxx, so é (C3 A9) counts once.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace platform
