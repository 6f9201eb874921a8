/*
 * Gives a node class the child interface of a node without operands: the count is 0 and asking for
 * any index throws, so a loop bounded by GetChildCount never reaches the throw.
 */
#pragma once

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

class AENode;

// A leaf: no children.
template <typename Base>
class AETerminalExprT : public Base
{
public:
    unsigned int GetChildCount() const override { return 0; }
    AENode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG(SOURCE_PATH); }
    const AENode* GetChild(unsigned int) const override { SE_THROW_INVALID_ARG(SOURCE_PATH); }

protected:
    AETerminalExprT() = default;
    AETerminalExprT(const AETerminalExprT&) = default;

private:
    static constexpr const char* SOURCE_PATH = "../../../Include/SQLEngine/AETree/AETerminalExprT";
};

} // namespace SQLEngine
} // namespace Orvex
