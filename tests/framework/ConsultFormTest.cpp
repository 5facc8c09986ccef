// The consultation base form on the demo database: the title-click sort over a grid whose query
// has a parameter, and the locate button.

#include "framework/C_Consult_Form5.h"

#include "host/DataBaseName.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/dataset/TQuery.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvu {
namespace {

using namespace ui;
using korvu::testing::TestDatabase;
using korvu::testing::TestDatabaseOptions;

/// A consultation of the materials of one family, by code.
class TF_Consulta : public TF_Consult_Form5 {
public:
    explicit TF_Consulta(TComponent* Owner) : TF_Consult_Form5(Owner) {
        query = NewOwnedObject<db::TQuery>(this, "Q_Materiais");
        query->SetDatabaseName(kDataBaseName);
        query->SQL().Add("SELECT codigo_material, nome");
        query->SQL().Add("  FROM korvu_mat.material");
        query->SQL().Add(" WHERE codigo_familia = :familia");
        query->ParamByName("familia").SetAsInteger(1);
        source = NewOwnedObject<db::TDataSource>(this, "DS_Materiais");
        source->SetDataSet(query);
        grid = NewControl<TGrid>(this, "cxGrid1", this);
        grid->SetAlign(alClient);
        view = NewComponent<TGridTableView>(this, "cxGrid1DBTableView1");
        grid->SetView(view);
        view->SetDataSource(source);
        codigo = &view->CreateColumn("codigo");
        codigo->SetFieldName("CODIGO_MATERIAL");
        nome = &view->CreateColumn("nome");
        nome->SetFieldName("NOME");
    }
    db::TQuery* query = nullptr;
    db::TDataSource* source = nullptr;
    TGrid* grid = nullptr;
    TGridTableView* view = nullptr;
    TGridColumn* codigo = nullptr;
    TGridColumn* nome = nullptr;
};

class ConsultFormTest : public ui::testing::UiTest,
                        public ::testing::WithParamInterface<korvu::testing::Engine> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        KORVU_SKIP_WITHOUT_ENGINE(GetParam());
        database = std::make_unique<TestDatabase>(TestDatabaseOptions::Demo(GetParam()));
        form = MakeComponent<TF_Consulta>();
        form->query->Open();
    }
    void TearDown() override {
        form.reset();
        database.reset();
        UiTest::TearDown();
    }
    int Linhas(const std::string& texto) const {
        int n = 0;
        for (int i = 0; i < form->query->SQL().Count(); ++i)
            n += form->query->SQL()[i].find(texto) != std::string::npos;
        return n;
    }
    std::vector<std::string> Nomes() {
        std::vector<std::string> nomes;
        for (form->query->First(); !form->query->Eof(); form->query->Next())
            nomes.push_back(form->query->FieldByName("NOME").AsString());
        return nomes;
    }

    std::unique_ptr<TestDatabase> database;
    ComponentPtr<TF_Consulta> form;
};

TEST_P(ConsultFormTest, TitleClicksReplaceTheOrderLinesAndAddTheWhereMarkerOnce) {
    const int linhasOriginais = form->query->SQL().Count();
    const std::vector<std::string> todos = Nomes();
    ASSERT_GT(todos.size(), 2u);
    std::vector<std::string> porNome = todos;
    std::sort(porNome.begin(), porNome.end());
    for (TGridColumn* coluna : {form->nome, form->codigo, form->nome}) {
        form->CliqueTitulo(*coluna);
        const TStringList& sql = form->query->SQL();
        EXPECT_EQ(sql.Count(), linhasOriginais + 3);
        EXPECT_EQ(Linhas(TF_Consult_Form5::kMarcadorWhere), 1);
        EXPECT_EQ(Linhas(TF_Consult_Form5::kMarcadorOrderBy), 1);
        EXPECT_EQ(sql[sql.Count() - 1], "ORDER BY \"" + coluna->FieldName() + "\"");
        // the parameter kept its value: the same family, ascending every time
        std::vector<std::string> nomes = Nomes();
        EXPECT_EQ(nomes.size(), todos.size());
        if (coluna == form->nome) {
            EXPECT_EQ(nomes, porNome);
        }
    }
    EXPECT_EQ(Dialogs::Current().Cursor(), crDefault);
}

TEST_P(ConsultFormTest, AnOrderAlreadyAtTheEndIsReplaced) {
    form->query->SQL().Add(TF_Consult_Form5::kMarcadorOrderBy);
    form->query->SQL().Add("ORDER BY nome DESC");
    const int linhas = form->query->SQL().Count();
    form->CliqueTitulo(*form->codigo);
    EXPECT_EQ(form->query->SQL().Count(), linhas);
    EXPECT_EQ(Linhas(TF_Consult_Form5::kMarcadorWhere), 0);
    EXPECT_EQ(form->query->SQL()[linhas - 1], "ORDER BY \"CODIGO_MATERIAL\"");
}

TEST_P(ConsultFormTest, AFailedSortPutsTheTextBackAndTheDefaultCursor) {
    const std::string antes = form->query->SQL().Text();
    TGridColumn& inexistente = form->view->CreateColumn("nada");
    inexistente.SetFieldName("NAO_EXISTE");
    EXPECT_ANY_THROW(form->CliqueTitulo(inexistente));
    EXPECT_EQ(form->query->SQL().Text(), antes);
    EXPECT_EQ(Dialogs::Current().Cursor(), crDefault);
}

TEST_P(ConsultFormTest, TheToolbarAndLocate) {
    EXPECT_FALSE(form->b_grafico->Visible());
    EXPECT_EQ(form->B_Sair->Hint(), "Fechar a janela");
    ui::testing::ShowAndActivate(*form);
    form->grid->SetFocus();
    ui::testing::Click(*form->B_Localiza);
    EXPECT_EQ(form->ActiveControl(), nullptr);
    EXPECT_EQ(ui::testing::FocusedControl(), form.get());
}

INSTANTIATE_TEST_SUITE_P(, ConsultFormTest, korvu::testing::AllEngines(),
                         korvu::testing::EngineTestName);

} // namespace
} // namespace korvu
