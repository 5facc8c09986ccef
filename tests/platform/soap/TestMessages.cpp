#include "tests/platform/soap/TestMessages.h"

namespace korvu::soap::testing {

std::span<const char* const> SoapEnumNames(Situacao) {
    static constexpr const char* names[] = {"Aberto", "Fechado"};
    return names;
}

const TClassInfo& Item::StaticClassInfo() {
    static const auto info = DescribeClass<Item>("Item", {Optional("Codigo", &Item::Codigo),
                                                          Optional("Quantidade", &Item::Quantidade),
                                                          Optional("Valor", &Item::Valor)});
    return info;
}

const TClassInfo& ItemLote::StaticClassInfo() {
    static const auto info =
        DescribeClass<ItemLote, Item>("ItemLote", {Optional("Lote", &ItemLote::Lote)});
    return info;
}

const TClassInfo& Pedido::StaticClassInfo() {
    static const auto info = DescribeClass<Pedido>(
        "Pedido", {Optional("Numero", &Pedido::Numero), Optional("Data", &Pedido::Data),
                   Optional("Estado", &Pedido::Estado), Optional("Principal", &Pedido::Principal),
                   Optional("Itens", &Pedido::Itens), Optional("Notas", &Pedido::Notas)});
    return info;
}

const TClassInfo& Reserva::StaticClassInfo() {
    static const auto info = DescribeClass<Reserva>(
        "Reserva", {Required("Codigo", &Reserva::Codigo), Required("Data", &Reserva::Data),
                    Required("Volumes", &Reserva::Volumes)});
    return info;
}

const TClassInfo& Endereco::StaticClassInfo() {
    static const auto info = DescribeClass<Endereco>(
        "Endereco", {Rpc("cep", &Endereco::cep), Rpc("numero", &Endereco::numero)});
    return info;
}

void RegisterOrderService(TInvokableRegistry& invokables, TRemotableRegistry& types) {
    auto& orders = invokables.RegisterInterface("IPedidos", kServiceNs, "utf-8", "Orders");
    orders.SetDefaultSoapAction(std::string(kServiceNs) + "/IPedidos/%operationName%");
    orders.SetDocumentStyle();
    orders.AddOperation("EnviarPedido")
        .In<std::unique_ptr<Pedido>>("pedido")
        .In<std::unique_ptr<Reserva>>("reserva", kContractNs)
        .Returns<std::string>("EnviarPedidoResult");
    orders.AddOperation("BuscarPedidos")
        .In<std::vector<std::string>>("numeros", "", "string")
        .Returns<TObjectArray<Pedido>>("BuscarPedidosResult", "Pedido");
    orders.AddOperation("BuscarNotas")
        .In<std::string>("numero")
        .Returns<std::vector<std::string>>("BuscarNotasResult");

    auto& addresses = invokables.RegisterInterface("IEnderecos", "urn:Enderecos-IEnderecos",
                                                   "ISO-8859-1", "Orders");
    addresses.SetDefaultSoapAction("urn:Enderecos-IEnderecos#%operationName%");
    addresses.AddOperation("Consulta")
        .In<std::string>("chave")
        .In<Variant>("filtro")
        .InOut<std::int32_t>("limite")
        .Out<std::string>("mensagem")
        .Returns<EnderecoArray>();
    addresses.AddOperation("Gravar").In<EnderecoArray>("enderecos");

    types.RegisterXSClass(Item::StaticClassInfo(), kTypesNs, "Item", "Orders");
    types.RegisterXSClass(ItemLote::StaticClassInfo(), kTypesNs, "ItemLote", "Orders");
    types.RegisterXSClass(Pedido::StaticClassInfo(), kTypesNs, "Pedido", "Orders");
    types.RegisterArrayItemName(Pedido::StaticClassInfo(), "Itens", "Item", "Orders");
    types.RegisterXSClass(Reserva::StaticClassInfo(), kTypesNs, "Reserva", "Orders");
    types.RegisterXSInfo(TypeOf<Situacao>(), kTypesNs, "Situacao", "Orders");
    types.RegisterXSClass(Endereco::StaticClassInfo(), "urn:Enderecos", "Endereco", "Orders");
    types.RegisterXSInfo(TypeOf<EnderecoArray>(), "urn:Enderecos", "EnderecoArray", "Orders");
}

} // namespace korvu::soap::testing
