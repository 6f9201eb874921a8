#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class PSRootParseNode;

// Turns a parse tree back into SQL text for a back end.
class ISqlGenerator
{
public:
    virtual ~ISqlGenerator() = default;

    virtual Support::orvex_wstring GenerateSqlStatement() = 0;
    virtual void SetRootNode(PSRootParseNode* root) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
