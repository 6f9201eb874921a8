#pragma once

#include "SQLEngine/DSIExt/DSIExtTypeInfoMetadataSource.h"

namespace Orvex {
namespace Support {
class ILogger;
}

namespace ImpalaODBC {

class ImpalaClient;
class ImpalaSettings;

// The rows of SQLGetTypeInfo: the Impala types under their Impala names, INT and INTEGER both,
// DECIMAL only when the session's protocol has it.
class ImpalaTypeInfoMetadataSource : public SQLEngine::DSIExtTypeInfoMetadataSource
{
public:
    // Client, settings and log stay the caller's and must outlive the source.
    ImpalaTypeInfoMetadataSource(
        const ImpalaClient& in_client,
        const ImpalaSettings& in_settings,
        const DSI::DSIMetadataRestrictionMap& in_restrictions,
        Support::ILogger& in_log,
        bool in_isODBC3);

    ~ImpalaTypeInfoMetadataSource() override;

    int PrepareType(SQLEngine::SqlTypeInfo& io_typeInfo) override;

private:
    const ImpalaClient& m_client;
    const ImpalaSettings& m_settings;
    Support::ILogger& m_log;
};

} // namespace ImpalaODBC
} // namespace Orvex
