#pragma once
#include <cstddef>
#include <span>
#include <type_traits>

namespace Services::CompanyAttributes {
template <typename T>
class CompanyAttribute;
class IntCompanyAttribute;
class DoubleCompanyAttribute;
}  // namespace Services::CompanyAttributes

namespace Content {

// What one consumer needs of upgrades.json: a name, the kind it must be and the source file
// that asked for it (for the error when it is missing).
struct UpgradeNeed {
    const char* Name = "";
    bool WholeNumber = false;
    const char* File = "";
};

// The needs of every UpgradeRef in the program, in the order they were declared. Filled
// before main by the refs' constructors and only read afterwards; the same for every game.
std::span<const UpgradeNeed> UpgradeNeeds();

namespace Detail {
std::size_t DeclareUpgradeNeed(const UpgradeNeed& need);
template <typename T>
constexpr bool IsUpgradeKind = false;
template <>
inline constexpr bool IsUpgradeKind<Services::CompanyAttributes::IntCompanyAttribute> = true;
template <>
inline constexpr bool IsUpgradeKind<Services::CompanyAttributes::DoubleCompanyAttribute> = true;
}  // namespace Detail

// A typed handle to one upgrade of content/upgrades.json, declared at namespace scope in
// the file that uses it:
//     const Content::UpgradeRef<DoubleCompanyAttribute> PricePerLog{"PricePerLog"};
// GameContent::Load stops the start when an upgrade some ref names is missing or of the
// other kind; content.Upgrade(PricePerLog) then gives the asset without a lookup.
template <typename T>
class UpgradeRef {
    static_assert(Detail::IsUpgradeKind<T>, "an upgrade is an IntCompanyAttribute or a DoubleCompanyAttribute");

public:
    explicit UpgradeRef(const char* name, const char* file = __builtin_FILE())
        : _slot(Detail::DeclareUpgradeNeed(
              {name, std::is_same_v<T, Services::CompanyAttributes::IntCompanyAttribute>, file})),
          _name(name) {}

    std::size_t Slot() const { return _slot; }
    const char* Name() const { return _name; }

private:
    std::size_t _slot;
    const char* _name;
};

}  // namespace Content
