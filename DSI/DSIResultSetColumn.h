#pragma once

#include "DSI/DSIColumn.h"

namespace Orvex::DSI {

// A column of a result set.
class DSIResultSetColumn : public DSIColumn
{
public:
    DSIResultSetColumn(Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata) :
        DSIColumn(metadata, columnMetadata)
    {
    }

    virtual ~DSIResultSetColumn() {}
};

} // namespace Orvex::DSI
