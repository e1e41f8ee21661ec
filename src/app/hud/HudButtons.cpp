#include "app/hud/HudButtons.h"

#include <imgui.h>

#include <string>

#include "app/hud/SayText.h"

namespace qf::app {

void drawHudButtons(ButtonPulses& pulses, bool cameraSwitch, bool drone) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const float margin = 10.f;
  // Bottom centre, between the sticks: the scene's own buttons and labels use the top corners.
  ImGui::SetNextWindowPos(
      ImVec2(vp->WorkPos.x + vp->WorkSize.x * 0.5f, vp->WorkPos.y + vp->WorkSize.y - margin),
      ImGuiCond_Always, ImVec2(0.5f, 1.f));
  ImGui::SetNextWindowBgAlpha(0.f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.1f, 0.1f, 0.1f, 0.45f));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.2f, 0.2f, 0.2f, 0.6f));
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.3f, 0.3f, 0.3f, 0.75f));
  if (ImGui::Begin("##hud-buttons", nullptr, flags)) {
    if (cameraSwitch) {
      if (ImGui::Button("Camera")) pulses.press("CameraSwitch");
      ImGui::SameLine();
    }
    if (ImGui::Button("Restart")) pulses.press("Restart");
    if (drone) {
      ImGui::SameLine();
      const std::string label = sayText("Back to pad") + "###back-to-pad";
      if (ImGui::Button(label.c_str())) pulses.press("BackToPad");
    }
  }
  ImGui::End();
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar();
}

}  // namespace qf::app
