#pragma once

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;

// A data-source-supplied operation over one operand read from a data request it does not own.
class DSIExtUnaryFunctor
{
public:
    DSIExtUnaryFunctor() = default;
    virtual ~DSIExtUnaryFunctor() = default;

    DSIExtUnaryFunctor(const DSIExtUnaryFunctor&) = delete;
    DSIExtUnaryFunctor& operator=(const DSIExtUnaryFunctor&) = delete;

    void SetData(ETDataRequest* request) { m_data = request; }

protected:
    ETDataRequest* m_data = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
