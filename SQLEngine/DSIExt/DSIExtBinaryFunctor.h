#pragma once

namespace Orvex {
namespace SQLEngine {

class ETDataRequest;

// A data-source-supplied operation over two operands, each read from the data request the
// execution node hands it; the requests are not owned.
class DSIExtBinaryFunctor
{
public:
    DSIExtBinaryFunctor() = default;
    virtual ~DSIExtBinaryFunctor() = default;

    DSIExtBinaryFunctor(const DSIExtBinaryFunctor&) = delete;
    DSIExtBinaryFunctor& operator=(const DSIExtBinaryFunctor&) = delete;

    void SetLeftData(ETDataRequest* request) { m_leftData = request; }
    void SetRightData(ETDataRequest* request) { m_rightData = request; }

protected:
    ETDataRequest* m_leftData = nullptr;
    ETDataRequest* m_rightData = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
