#pragma once
// Keyboard, mouse, joysticks and the application flags as polled state. Handlers on the one
// event pump keep it current, so injected events take the same road as real ones.
#include <cstdint>
#include <string>

namespace mx {

// Key codes in the Windows virtual-key numbering; the keys beside the letters are placed as
// on a German keyboard (KEY_OEM_1 is the key right of P, labelled Ü there).
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_PAUSE = 19;
constexpr int KEY_CAPSLOCK = 20;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33;
constexpr int KEY_PAGEDOWN = 34;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_PRINTSCREEN = 44;
constexpr int KEY_INSERT = 45;
constexpr int KEY_DELETE = 46;
constexpr int KEY_0 = 48;  // to KEY_0 + 9
constexpr int KEY_A = 65;  // to KEY_A + 25
constexpr int KEY_LWIN = 91;
constexpr int KEY_RWIN = 92;
constexpr int KEY_APPS = 93;
constexpr int KEY_NUM0 = 96;  // to KEY_NUM0 + 9
constexpr int KEY_NUMMULTIPLY = 106;
constexpr int KEY_NUMADD = 107;
constexpr int KEY_NUMSUBTRACT = 109;
constexpr int KEY_NUMDECIMAL = 110;
constexpr int KEY_NUMDIVIDE = 111;
constexpr int KEY_F1 = 112;  // to KEY_F1 + 23 (F24)
constexpr int KEY_F12 = 123;
constexpr int KEY_NUMLOCK = 144;
constexpr int KEY_SCROLLLOCK = 145;
constexpr int KEY_LSHIFT = 160;
constexpr int KEY_RSHIFT = 161;
constexpr int KEY_LCONTROL = 162;
constexpr int KEY_RCONTROL = 163;
constexpr int KEY_LALT = 164;
constexpr int KEY_RALT = 165;
constexpr int KEY_OEM_1 = 186;       // Ü
constexpr int KEY_OEM_PLUS = 187;    // +
constexpr int KEY_OEM_COMMA = 188;   // ,
constexpr int KEY_OEM_MINUS = 189;   // -
constexpr int KEY_OEM_PERIOD = 190;  // .
constexpr int KEY_OEM_2 = 191;       // #
constexpr int KEY_OEM_3 = 192;       // Ö
constexpr int KEY_OEM_4 = 219;       // ß
constexpr int KEY_OEM_5 = 220;       // ^
constexpr int KEY_OEM_6 = 221;       // ´
constexpr int KEY_OEM_7 = 222;       // Ä
constexpr int KEY_OEM_102 = 226;     // < >

// Mouse buttons.
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 3;

// Joystick axes in the order the capability mask and JoyAxis use.
enum TJoyAxis { JOY_X, JOY_Y, JOY_Z, JOY_R, JOY_U, JOY_V, JOY_YAW, JOY_PITCH, JOY_ROLL, JOY_WHEEL, JOY_AXIS_COUNT };
// Axis-capability bits: one per axis as above, but the hat takes bit 9 and the wheel bit 10.
constexpr int32_t JOY_CAP_HAT = 0x200;
constexpr int32_t JOY_CAP_WHEEL = 0x400;
constexpr int JOY_MAX_BUTTONS = 32;

// Puts the input handlers on the event pump; later calls do nothing.
void InitInput();
// Starts the joystick devices (their events arrive also without window focus) and takes the
// ones already plugged in; false when the system refuses.
bool OpenJoysticks();

// Key hits counted since the last query of that key; the query consumes them.
int KeyHit(int key);
bool KeyDown(int key);
// Forgets key hits, typed characters and which keys are held.
void FlushKeys();
// The next typed character (Latin-1, 1-255; 8 Backspace, 9 Tab, 13 Enter, 27 Escape), or 0.
int GetChar();
// Forgets pending keys, then waits for the next key hit and returns its code; 0 when the
// system asks the program to end meanwhile.
int WaitKey();

// Position in window pixels; the wheel as a running total of notches.
int MouseX();
int MouseY();
int MouseZ();
// Wheel notches since the last call (or the last FlushMouse).
int MouseZSpeed();
bool MouseDown(int button);
int MouseHit(int button);
// Forgets button hits and wheel movement.
void FlushMouse();

// Suspended while the window has lost the focus or is minimised.
bool AppSuspended();
// True once for each request of the system to end the program.
bool AppTerminate();

// Joysticks by port, 0 to JoyCount() - 1, in the order they were plugged in.
int JoyCount();
// The name the device reports (it may end in blanks); empty for a port without a device.
std::string JoyName(int port);
// Bit i set when button i exists.
int32_t JoyButtonCaps(int port);
int32_t JoyAxisCaps(int port);
bool JoyDown(int button, int port);
// Presses counted since the last query of that button; the query consumes them.
int JoyHit(int button, int port);
// -1 to 1; 0 for an axis the device lacks.
float JoyAxis(int axis, int port);
// A fraction of a clockwise turn from up (0 up, 0.25 right, ...), or -1 when centred.
float JoyHat(int port);
// Forgets the press counts of one port, or of all with -1.
void FlushJoy(int port = -1);

// Plugs in a device with no hardware behind it, for tests: its state then follows joystick
// events that carry the returned instance id, and a device-removed event unplugs it.
int PlugTestJoystick(const std::string& name, int buttons, int axes, int hats);

}  // namespace mx
