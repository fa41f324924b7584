#pragma once
// A derived AES-256 key. Its bytes never leave this module: they can be used to encrypt and decrypt,
// never read back. Copies share one buffer, which is wiped when the last copy goes.
#include <memory>

namespace wn {

class CategoryKey {
public:
    CategoryKey() = default;
    bool isValid() const { return bytes_ != nullptr; }
    bool operator==(const CategoryKey& other) const { return bytes_ == other.bytes_; }

private:
    struct Bytes;
    std::shared_ptr<const Bytes> bytes_;
    friend struct KeyAccess;
};

} // namespace wn
