// Ownership: what an owner frees, in which order, and references that outlive their target.

#include "platform/ui/Components.h"
#include "platform/ui/testing/FormDriver.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

namespace korvu::ui {
namespace {

using testing::UiTest;

class Recorder : public TComponent {
public:
    Recorder(TComponent* owner, std::string label, std::vector<std::string>& log)
        : TComponent(owner), label_(std::move(label)), log_(log) {}
    ~Recorder() override { log_.push_back(label_); }

private:
    std::string label_;
    std::vector<std::string>& log_;
};

class RecordingEdit : public TEdit {
public:
    RecordingEdit(TComponent* owner, std::string label, std::vector<std::string>& log)
        : TEdit(owner), label_(std::move(label)), log_(log) {}
    ~RecordingEdit() override { log_.push_back(label_); }

private:
    std::string label_;
    std::vector<std::string>& log_;
};

using ComponentTest = UiTest;

TEST_F(ComponentTest, OwnerFreesWhatItOwnsLastCreatedFirst) {
    std::vector<std::string> log;
    auto owner = MakeComponent<TComponent>();
    new Recorder(owner.get(), "first", log);
    auto* second = new Recorder(owner.get(), "second", log);
    new Recorder(owner.get(), "third", log);
    second->SetName("Second");

    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->FindComponent("SECOND"), second);
    EXPECT_EQ(second->ComponentIndex(), 1);
    owner.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(ComponentTest, NamesAreUniqueAmongSiblingsButFormsGetASuffix) {
    auto owner = MakeComponent<TComponent>();
    auto* a = NewComponent<TComponent>(owner.get(), "Query1");
    auto* b = new TComponent(owner.get());
    EXPECT_THROW(b->SetName("query1"), EInvalidOperation);
    EXPECT_EQ(a->Name(), "Query1");

    auto* form1 = NewComponent<TForm>(owner.get(), "F_Lista");
    auto* form2 = NewComponent<TForm>(owner.get(), "F_Lista");
    EXPECT_EQ(form1->Name(), "F_Lista");
    EXPECT_EQ(form2->Name(), "F_Lista_1");
}

TEST_F(ComponentTest, ContainerFreesItsControlsFirstAndReferencesBecomeNull) {
    std::vector<std::string> log;
    auto form = MakeComponent<TForm>();
    auto* panel = NewControl<TPanel>(form.get(), "Panel1", form.get());
    auto* inner = new RecordingEdit(form.get(), "inner", log);
    inner->SetParent(panel);
    auto* outside = new RecordingEdit(form.get(), "outside", log);
    outside->SetParent(form.get());
    auto* menu = NewComponent<TPopupMenu>(form.get(), "PopupMenu1");
    ComponentRef<TMenuItem> item = NewMenuItem(form.get(), "Item1", menu->Items(), "Item");
    ComponentRef<TPanel> panelRef = panel;

    panel->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    EXPECT_EQ(panelRef.get(), nullptr);
    EXPECT_EQ(form->ControlCount(), 1);

    menu->Free(); // its items go with it
    EXPECT_EQ(item.get(), nullptr);
    EXPECT_EQ(form->FindComponent("Item1"), nullptr);

    form.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outside"}));
}

TEST_F(ComponentTest, ObjectsOutsideTheModelAreOwnedAndFreedInCreationOrder) {
    std::vector<std::string> log;
    struct Query {
        explicit Query(std::vector<std::string>& log) : log_(log) {}
        ~Query() { log_.push_back("query"); }
        std::vector<std::string>& log_;
    };
    auto owner = MakeComponent<TComponent>();
    Query* query = NewOwnedObject<Query>(owner.get(), "Q_Anexos", log);
    new Recorder(owner.get(), "later", log);
    EXPECT_EQ(&static_cast<TOwnedObject<Query>*>(owner->FindComponent("q_anexos"))->Object(),
              query);
    owner.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"later", "query"}));
}

TEST_F(ComponentTest, ReleaseFreesTheFormOnlyOnceBackInTheEventLoop) {
    ComponentRef<TForm> form = Application().CreateForm<TForm>();
    bool destroyed = false;
    form->OnDestroy = [&](TObject*) { destroyed = true; };

    form->Release();
    EXPECT_NE(form.get(), nullptr);
    EXPECT_FALSE(destroyed);
    testing::ProcessDeferredDeletes();
    EXPECT_EQ(form.get(), nullptr);
    EXPECT_TRUE(destroyed);
}

TEST_F(ComponentTest, CreateFiresOnCreateOnceTheWholeFormIsBuilt) {
    struct Screen : TForm {
        explicit Screen(TComponent* owner) : TForm(owner) {
            OnCreate = [this](TObject*) { sawEdit = Edit1 != nullptr; };
            Edit1 = NewControl<TEdit>(this, "Edit1", this);
        }
        TEdit* Edit1 = nullptr;
        bool sawEdit = false;
    };
    auto screen = MakeComponent<Screen>();
    EXPECT_TRUE(screen->sawEdit);
}

} // namespace
} // namespace korvu::ui
