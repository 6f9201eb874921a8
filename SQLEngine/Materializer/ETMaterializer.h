#pragma once

namespace Orvex {
namespace SQLEngine {

class AEStatement;
class ETStatement;

// Builds the execution tree of an optimized, validated algebraic statement.
class ETMaterializer
{
public:
    virtual ~ETMaterializer() = default;

    // The root of the new tree, which the caller takes over. The statement records its
    // materialized parameters.
    virtual ETStatement* Materialize(AEStatement* statement) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
