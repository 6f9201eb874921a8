#pragma once

#include "SQLEngine/DSIExt/_Identifier.h"

namespace Orvex {
namespace SQLEngine {

// Names the tables and procedures of the data source for the catalog sources. A helper serves
// one walk: each call fills the identifier with the next object and returns true, or returns
// false once there is none left.
class DSIExtMetadataHelper
{
public:
    virtual ~DSIExtMetadataHelper() = default;

    virtual bool GetNextProcedure(_Identifier& identifier) = 0;

    virtual bool GetNextTable(_Identifier& identifier) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
