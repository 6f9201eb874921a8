#pragma once

#include "DSI/DSIStatement.h"

namespace Orvex {
namespace ImpalaODBC {

// The driver's DSI statement: a fresh data engine for every prepare, execution and
// catalog call.
class ImpalaStatement : public DSI::DSIStatement
{
public:
    explicit ImpalaStatement(DSI::IConnection* in_connection);

    ~ImpalaStatement() override;

    // The caller owns the engine.
    DSI::IDataEngine* CreateDataEngine() override;
};

} // namespace ImpalaODBC
} // namespace Orvex
