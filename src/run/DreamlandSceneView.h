#pragma once
// The run controller's view on the run scene window: the window with its background map behind the map
// panel, who waits at a clicked node, the party's walk there and the slide before an event panel, the
// conquest boss camera before its fight, the node's clearing and the floor title.
#include <functional>
#include <string>

#include "run/DreamMapMng.h"

namespace Velmora {

class DreamlandSceneView : public IDreamMapView {
public:
    void EnterMapSelect() override;
    void StartMove(bool noMove, std::function<void()> done) override;
    void CloseMapEventUI() override;
    void TitleInfo(const std::string& title) override;
    // The party stands again beside the retry figure before the after-defeat choice.
    void OpenLoserSelect(LoserRetry retry, std::function<void()> leave) override;

    // The figures of the clicked node on the window's right side (by the node's kind).
    static void ShowNodeFigures(DreamMapMng& mng);
};

}  // namespace Velmora
