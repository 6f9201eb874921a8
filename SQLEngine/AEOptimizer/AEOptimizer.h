#pragma once

namespace Orvex {
namespace SQLEngine {

class AEStatement;

// One phase of the optimization of an algebraic statement: rewrites the statement's tree in place.
class AEOptimizer
{
public:
    virtual ~AEOptimizer() = default;

    virtual void Optimize(AEStatement* statement) = 0;

protected:
    AEOptimizer() = default;

    AEOptimizer(const AEOptimizer&) = delete;
    AEOptimizer& operator=(const AEOptimizer&) = delete;
};

} // namespace SQLEngine
} // namespace Orvex
