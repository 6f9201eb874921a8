#pragma once

#include "DSI/DSIConnPropertyKey.h"
#include "DSI/DSIStmtPropertyKey.h"
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyMap.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/UnsafeSharedObject.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace DSI {
class IStatement;
}
namespace Support {
class IWarningListener;
}
namespace SQLEngine {

class AEParameter;
class AEStatement;
class AETable;
class DSIExtCustomBehaviorProvider;
class DSIExtSqlDataEngine;

// The per-prepare context every layer of the engine is given: the connection's and the
// statement's properties, each read once and kept for the context's life, a copy of the data
// engine's properties as they were when the prepare began, the type names the data engine
// reports and the custom behaviour. Shared by reference count.
class DSIExtDataEngineContext : public Support::UnsafeSharedObject
{
public:
    // The statement and the engine are not owned. Without an engine there are no data-engine
    // properties and no custom behaviour. A null statement is an internal error.
    explicit DSIExtDataEngineContext(DSI::IStatement* statement, DSIExtSqlDataEngine* engine = nullptr);

    ~DSIExtDataEngineContext() override;

    // Null without an engine.
    virtual DSIExtCustomBehaviorProvider* GetCustomBehaviorProvider();

    // The property of the statement's connection; the first request for a key reads it, later
    // ones return the copy kept then. Not owned by the caller.
    Support::AttributeData* GetProperty(DSI::DSIConnPropertyKey key);

    // The same for the statement's own properties.
    Support::AttributeData* GetProperty(DSI::DSIStmtPropertyKey key);

    // The context's copy; a key it lacks raises "InvalidDataEngineProp".
    Support::AttributeData* GetProperty(DSIExtDataEnginePropertyKey key);

    // The SQL type code of a type name the data engine reports, matched without case; 0 for a
    // name it does not report. The names are read on first use.
    std::int16_t GetSqlTypeForTypeName(const Support::orvex_wstring& typeName);

    // Reads the type names from the data engine's type information; of names that differ only
    // by case the first stays. A failed read leaves the map unbuilt for the next call.
    void InitializeStringToDataTypeMap();

    // Files a parameter of the statement, in the order of its markers, under the default or
    // the non-default ones by whether it takes its default value. Not owned: the tree owns it.
    void AddParameter(AEParameter* parameter);

    // Every parameter of the statement, in registration order.
    const std::vector<AEParameter*>& GetParameters() const { return m_parameters; }
    // The first parameter filed under a marker number, or null.
    AEParameter* FindParameter(std::uint16_t number) const;
    // Those the application supplies; their count is the statement's parameter count.
    const std::vector<AEParameter*>& GetNonDefaultParameters() const { return m_nonDefaultParameters; }
    const std::vector<AEParameter*>& GetDefaultParameters() const { return m_defaultParameters; }

    // The base tables the statement's columns refer to; still the statement's.
    const std::vector<AETable*>& GetReferencedTables(AEStatement* statement);

    // Marks every column the statement refers to as needed on its table, so that each is fetched.
    void SetDataNeededAll(AEStatement* statement);

    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }
    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }
    bool IsDriverUnicode() const { return m_isDriverUnicode; }
    bool IsEmptyStringNull() const { return m_isEmptyStringNull; }

private:
    DSIExtDataEngineContext(const DSIExtDataEngineContext&) = delete;
    DSIExtDataEngineContext& operator=(const DSIExtDataEngineContext&) = delete;

    struct CaseBlindLess
    {
        bool operator()(const Support::orvex_wstring& left, const Support::orvex_wstring& right) const;
    };

    template <typename Key, typename Source>
    static Support::AttributeData* ReadOnce(
        std::map<Key, std::unique_ptr<Support::AttributeData>>& cache, Key key, Source& source);

    std::map<DSI::DSIConnPropertyKey, std::unique_ptr<Support::AttributeData>> m_connProperties;
    std::map<DSI::DSIStmtPropertyKey, std::unique_ptr<Support::AttributeData>> m_stmtProperties;
    DSIExtDataEnginePropertyMap m_engineProperties;
    std::map<Support::orvex_wstring, std::int16_t, CaseBlindLess> m_typeNames;
    std::vector<AEParameter*> m_parameters;
    std::vector<AEParameter*> m_nonDefaultParameters;
    std::vector<AEParameter*> m_defaultParameters;
    // Marker number -> the first parameter filed under it, so that a long marker list is not
    // searched once per marker.
    std::unordered_map<std::uint16_t, AEParameter*> m_firstParameterByNumber;
    DSIExtSqlDataEngine* m_dataEngine;
    Support::IWarningListener* m_warningListener = nullptr;
    Support::AutoPtr<DSIExtCustomBehaviorProvider> m_provider;
    DSI::IStatement* m_statement;
    bool m_isDriverUnicode = false;
    bool m_isEmptyStringNull = false;
    bool m_isTypeNameMapBuilt = false;
};

} // namespace SQLEngine
} // namespace Orvex
