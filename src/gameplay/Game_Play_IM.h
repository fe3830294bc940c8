#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioIM;

namespace platform {
class GameObject;
class Material;
}  // namespace platform

// The play scene's controller, on "Script_Holder": dresses the park for the
// stored play mode, shows the stored character and owns every ride's buttons,
// cameras and put-back points, with the handlers that board and leave them.
class Game_Play_IM : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::GameObject>;
    using MaterialRef = platform::Ref<platform::Material>;
    using MaterialList = platform::RefList<platform::Material>;

    Game_Play_IM();

    // Scene services and level, looked up when the scene starts.
    AudioIM* audio_Obj = nullptr;
    platform::GameObject* Missions = nullptr;
    std::vector<platform::GameObject*> Missions_Holder;
    std::int32_t level_Number = 0;

    // The eight playable characters and their follow cameras.
    ObjectRef Dummy1{this, "Dummy1"}, Dummy2{this, "Dummy2"}, Dummy3{this, "Dummy3"}, Dummy4{this, "Dummy4"},
        Dummy5{this, "Dummy5"}, Dummy6{this, "Dummy6"}, Dummy7{this, "Dummy7"}, Dummy8{this, "Dummy8"};
    ObjectRef Dummy1_Camera{this, "Dummy1_Camera"}, Dummy2_Camera{this, "Dummy2_Camera"},
        Dummy3_Camera{this, "Dummy3_Camera"}, Dummy4_Camera{this, "Dummy4_Camera"},
        Dummy5_Camera{this, "Dummy5_Camera"}, Dummy6_Camera{this, "Dummy6_Camera"},
        Dummy7_Camera{this, "Dummy7_Camera"}, Dummy8_Camera{this, "Dummy8_Camera"};
    ObjectRef Joystick{this, "Joystick"};

    // Car.
    ObjectRef Get_In_Button{this, "Get_In_Button"};
    ObjectRef Car_Camera{this, "Car_Camera"};
    ObjectRef Car_Exit_Point{this, "Car_Exit_Point"};
    ObjectRef Car{this, "Car"};
    ObjectRef Car_Controls_Canvas{this, "Car_Controls_Canvas"};
    ObjectRef Arrow{this, "Arrow"};
    ObjectRef Arrow_Point{this, "Arrow_Point"};
    // Horizontal swing.
    ObjectRef H_Jhola_In_Button{this, "H_Jhola_In_Button"};
    ObjectRef H_Jhola_Out_Button{this, "H_Jhola_Out_Button"};
    ObjectRef H_Jhola_Camera{this, "H_Jhola_Camera"};
    ObjectRef Horizontal_Jholla_Exit_Point{this, "Horizontal_Jholla_Exit_Point"};
    // Pendulum swing: its boarding point is also where the rider is put back.
    ObjectRef Peeng_In_Button{this, "Peeng_In_Button"};
    ObjectRef Peeng_Out_Button{this, "Peeng_Out_Button"};
    ObjectRef Peeng_Camera{this, "Peeng_Camera"};
    ObjectRef Peengh_Point{this, "Peengh_Point"};
    // Horse ride.
    ObjectRef Horse_Get_In{this, "Horse_Get_In"};
    ObjectRef Horse_Out{this, "Horse_Out"};
    ObjectRef Ghora_Jhoola_Camera{this, "Ghora_Jhoola_Camera"};
    ObjectRef Horse_Jholla_Exit_Point{this, "Horse_Jholla_Exit_Point"};

    // Look by play mode: entry i of each set belongs to ApplyMaterials[i].
    MaterialList ApplyMaterials{this, "ApplyMaterials"};
    MaterialList Sunny{this, "Sunny"};
    MaterialList Snow{this, "Snow"};
    MaterialList Night{this, "Night"};
    MaterialRef sunnysky{this, "sunnysky"};
    MaterialRef SnowSky{this, "SnowSky"};
    MaterialRef NightSky{this, "NightSky"};
    ObjectRef snowfall{this, "snowfall"};

    void start() override;

    void Active_Player_Check();
    void Active_Player_Convert_False();

    // Put the stored character back at a ride's put-back point.
    void Active_Player_Position_Allocator();
    void Active_Player_Horizontal_Allocator();
    void Active_Player_Peengh_Allocator();
    void Active_Player_Horse_Jhulla_Allocator();

    // Boarding buttons.
    void Get_In_Pressed();
    void Exit_Button_Pressed();
    void Horizontal_Jhoola_Get_In_Pressed();
    void Horizontal_Jhoola_Get_Out_Pressed();
    void Peengh_Jhoola_Ger_In_Pressed();
    void Peengh_Jhoola_Ger_Out_Pressed();
    void Ghoora_Jhoola_Ger_In_Pressed();
    void Ghoora_Jhoola_Ger_Out_Pressed();

private:
    struct CharacterSlot {
        ObjectRef* character;
        ObjectRef* camera;
    };

    void Dress_Park_For_Mode();
    void Copy_Material_Set(const MaterialList& set);
    void Hide_Ride_Controls();
    // The slot of the stored "Selected_Gun", or null when it names no character.
    const CharacterSlot* Stored_Character() const;
    void Hide_Other_Cameras(const CharacterSlot& shown);
    void Put_Back_Stored_Character(platform::GameObject& point);
    void Set_Car_Constraints(bool frozen);

    std::array<CharacterSlot, 8> characters_;
};
