/*
 * Gives the panel tests a complete app world whose panels need no files. A test adds a template,
 * the manager loads it through the hook set in SetUp, and the TestPanel component built from it
 * writes events to one log shared by the process. The hook and the component type must both be in
 * place before the manager builds a panel.
 */
#pragma once
// Panels for the panel manager's tests: templates served from memory and a panel class that records
// its life cycle.
#include <map>
#include <string>
#include <vector>

#include "AppWorld.h"
#include "core/QUISingleton.h"
#include "core/QWidgets.h"
#include "engine/ComponentRegistry.h"

namespace Velmora::CoreTest {

// The function's static vector is one object for the whole program and outlives a test, so SetUp
// empties it.
inline std::vector<std::string>& PanelLog() {
    static std::vector<std::string> log;
    return log;
}

// Enter and Exit run the base class first and log afterwards, so an entry means that the base work
// is done.
class TestPanel : public QUIPanel {
public:
    // Read through GetCanClose. False makes CloseSelf refuse.
    bool canClose = true;
    void Init() override { PanelLog().push_back(gameObject()->name() + ".Init"); }
    void End() override { PanelLog().push_back(gameObject()->name() + ".End"); }
    void Enter(const PanelArgs& args) override {
        QUIPanel::Enter(args);
        PanelLog().push_back(gameObject()->name() + ".Enter");
    }
    void UpdatePanel() override { PanelLog().push_back(gameObject()->name() + ".UpdatePanel"); }
    void Exit() override {
        QUIPanel::Exit();
        PanelLog().push_back(gameObject()->name() + ".Exit");
    }
    bool GetCanClose() const override { return canClose; }
};

// Templates by group and name; the shipped content's for the rest.
class MemoryLoad : public IQLoad {
public:
    std::map<std::string, Engine::ObjectTemplate> templates;
    BundleQLoad shipped;
    // Adding the same key again replaces the template. The name goes into the JSON unescaped, so
    // it must not hold quotes or backslashes. std::to_string writes 2 as 2.000000, which is valid
    // JSON.
    void Add(eABType group, const std::string& name, float scale = 1.0f) {
        const std::string s = std::to_string(scale);
        templates[QUISingleton::TranKey(group, name)] = Engine::ObjectTemplate::Parse(
            R"({"name": ")" + name + R"(", "transform": {"localScale": [)" + s + "," + s + "," + s +
                R"(]}, "rect": {"anchoredPosition": [10, 20], "sizeDelta": [400, 300]},
                "components": [{"type": "TestPanel"}],
                "children": [{"name": "BtnOk", "rect": {"sizeDelta": [100, 50]},
                              "components": [{"type": "Image"}, {"type": "QButton"}]}]})",
            name);
    }
    Engine::ObjectTemplate LoadGo(eABType group, const std::string& name) override {
        auto it = templates.find(QUISingleton::TranKey(group, name));
        if (it != templates.end()) return it->second;
        return shipped.LoadGo(group, name);
    }
    std::shared_ptr<Engine::Sprite> LoadSprite(eABType group, const std::string& name) override {
        return shipped.LoadSprite(group, name);
    }
};

class PanelWorld : public AppWorld {
protected:
    void SetUp() override {
        AppWorld::SetUp();
        // Registration outlasts a test, so it is done once. The name must match the component type
        // written by MemoryLoad::Add.
        if (!Engine::ComponentRegistry::Has("TestPanel")) Engine::ComponentRegistry::Register<TestPanel>("TestPanel");
        PanelLog().clear();
        load = std::make_shared<MemoryLoad>();
        AppHooks().load = load;
        BuildMain();
        QUISingleton::Instance().Init();
    }
    QUISingleton& ui() { return QUISingleton::Instance(); }
    // Registers a default template if the name has none, so a test can add its own beforehand.
    // Returns null if the panel is not a TestPanel.
    TestPanel* Popup(const std::string& name, std::shared_ptr<const PopupTypes> flags = nullptr) {
        if (!load->templates.count(QUISingleton::TranKey(eABType::GamePrefab, name))) load->Add(eABType::GamePrefab, name);
        return dynamic_cast<TestPanel*>(
            ui().OpenPopup(eABType::GamePrefab, name, flags ? flags : std::make_shared<const PopupTypes>(PopupTypes{ePopupType::None})));
    }
    // Runs from the bottom of the stack to the top, with "?" for an entry whose panel is gone.
    std::vector<std::string> StackNames() {
        std::vector<std::string> out;
        for (auto& p : ui().stackAllPopup) out.push_back(p ? p->abname : "?");
        return out;
    }
    std::shared_ptr<MemoryLoad> load;
};

}  // namespace Velmora::CoreTest
