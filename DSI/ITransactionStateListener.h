#pragma once

namespace Orvex::DSI {

// Told by a data source's connection when a transaction begins or ends.
class ITransactionStateListener
{
public:
    virtual ~ITransactionStateListener() {}

    virtual void NotifyBegin() = 0;

    virtual void NotifyCommit(bool flag) = 0;

    virtual void NotifyRollback(bool flag) = 0;
};

} // namespace Orvex::DSI
