#pragma once
// Message types of a made-up order service, registered in the tests' own registries: every
// member discipline, wrappers, nested objects, object and value arrays, an enumeration and
// a subclass. Counted objects record how often they are freed.

#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/RemotableRegistry.h"
#include "platform/soap/TRemotable.h"

#include <span>

namespace korvu::soap::testing {

inline constexpr const char* kServiceNs = "http://example.com/orders";
inline constexpr const char* kTypesNs = "http://example.com/orders/types";
inline constexpr const char* kContractNs = "http://example.com/contracts";

enum class Situacao { Aberto, Fechado };
std::span<const char* const> SoapEnumNames(Situacao);

/// Counts the objects of the counted classes freed since the last Reset.
struct FreedObjects {
    static inline int count = 0;
};

class Item : public TRemotable {
    KORVU_REMOTABLE(Item)
public:
    ~Item() override { ++FreedObjects::count; }
    TOptional<std::string> Codigo;
    TOptional<std::int32_t> Quantidade;
    TOptional<std::unique_ptr<TXSDecimal>> Valor;
};

/// An item with a member of its own, written after the inherited ones.
class ItemLote : public Item {
    KORVU_REMOTABLE(ItemLote)
public:
    TOptional<std::string> Lote;
};

class Pedido : public TRemotable {
    KORVU_REMOTABLE(Pedido)
public:
    ~Pedido() override { ++FreedObjects::count; }
    TOptional<std::string> Numero;
    TOptional<std::unique_ptr<TXSDateTime>> Data;
    TOptional<Situacao> Estado;
    TOptional<std::unique_ptr<Item>> Principal;
    TOptional<TObjectArray<Item>> Itens;       // item name "Item"
    TOptional<std::vector<std::string>> Notas; // repeated element
};

/// Members always written.
class Reserva : public TRemotable {
    KORVU_REMOTABLE(Reserva)
public:
    std::string Codigo;
    std::unique_ptr<TXSDateTime> Data;
    std::int64_t Volumes = 0;
};

/// An RPC structure.
class Endereco : public TRemotable {
    KORVU_REMOTABLE(Endereco)
public:
    std::string cep;
    std::int32_t numero = 0;
};
using EnderecoArray = TObjectArray<Endereco>;

/// The order service in document style and the address service in RPC style, registered
/// with their types under the module "Orders".
void RegisterOrderService(TInvokableRegistry& invokables, TRemotableRegistry& types);

} // namespace korvu::soap::testing
