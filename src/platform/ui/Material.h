#pragma once
#include <array>
#include <string>

namespace platform {

// Stencil comparisons, numbered as materials store them in "_StencilComp".
enum class CompareFunction {
    Disabled,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
// What a passing fragment does to the stencil buffer ("_StencilOp").
enum class StencilOp {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};

// The render state a UI graphic is drawn with: named integer shader
// properties for the stencil test and the colour write mask. A value type:
// copies are independent, and equal materials batch together.
class Material {
public:
    // Sets a named integer property; false for a name this material does not have.
    bool SetInt(const std::string& name, int value);
    // The named property's value, 0 for an unknown name.
    int GetInt(const std::string& name) const;
    bool HasProperty(const std::string& name) const { return Index(name) >= 0; }

    int StencilRef() const { return values_[0]; }
    CompareFunction StencilComp() const { return CompareFunction(values_[1]); }
    StencilOp StencilPassOp() const { return StencilOp(values_[2]); }
    int StencilReadMask() const { return values_[3]; }
    int StencilWriteMask() const { return values_[4]; }
    // Bits: red 8, green 4, blue 2, alpha 1.
    int ColorMask() const { return values_[5]; }

    bool operator==(const Material&) const = default;

private:
    static int Index(const std::string& name);
    // _Stencil, _StencilComp, _StencilOp, _StencilReadMask, _StencilWriteMask, _ColorMask.
    std::array<int, 6> values_{0, int(CompareFunction::Always), int(StencilOp::Keep), 255, 255, 15};
};

} // namespace platform
