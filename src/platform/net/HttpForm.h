#pragma once
// A POST form: named text fields (UTF-8) and file parts, kept in the order they were added.
// A plain form goes out URL-encoded unless one of its values is longer than
// kMaxUrlEncodedValueLength characters or it holds a file; then it goes out as multipart/form-data.
// A form made with Multipart() always goes out as multipart/form-data.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpFormPart {
    std::string name;
    std::string value;        // the UTF-8 text, or the file's bytes
    bool isFile = false;
    std::string fileName;     // file parts only
    std::string contentType;  // file parts only
};

class HttpForm {
public:
    enum class Encoding { UrlEncoded, Multipart };

    // Longest value (in characters, i.e. Unicode code points) that still goes out URL-encoded.
    static constexpr std::size_t kMaxUrlEncodedValueLength = 256;

    HttpForm() = default;
    static HttpForm Multipart();

    HttpForm& AddField(std::string name, std::string value);
    HttpForm& AddFile(std::string name, std::string fileName, std::string bytes,
                      std::string contentType = "application/octet-stream");

    const std::vector<HttpFormPart>& Parts() const { return parts_; }
    bool Empty() const { return parts_.empty(); }

    // How the form goes out on the wire.
    Encoding WireEncoding() const;

    // "name=value&..." with RFC 3986 unreserved characters kept, space as '+', the rest %XX.
    // File parts are not part of a URL-encoded body (a form with files goes out as multipart).
    std::string UrlEncodedBody() const;

    static std::string UrlEncode(std::string_view text);
    // Unicode code points of UTF-8 text (bytes that do not continue a sequence).
    static std::size_t CharacterCount(std::string_view utf8);

private:
    std::vector<HttpFormPart> parts_;
    bool multipart_ = false;
};

}  // namespace platform
