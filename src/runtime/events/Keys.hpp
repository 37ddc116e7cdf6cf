#pragma once

namespace rt {

/// The platform's key codes by name: what `KeyboardEvent::keyCode` carries, what the window maps its
/// keys to and what scripted input sends. Letters and digits are their uppercase ASCII codes.
namespace Key {

inline constexpr unsigned Backspace = 8;
inline constexpr unsigned Tab = 9;
inline constexpr unsigned Enter = 13;
inline constexpr unsigned Shift = 16;
inline constexpr unsigned Control = 17;
inline constexpr unsigned Alt = 18;
inline constexpr unsigned Pause = 19;
inline constexpr unsigned CapsLock = 20;
inline constexpr unsigned Escape = 27;
inline constexpr unsigned Space = 32;
inline constexpr unsigned PageUp = 33;
inline constexpr unsigned PageDown = 34;
inline constexpr unsigned End = 35;
inline constexpr unsigned Home = 36;
inline constexpr unsigned Left = 37;
inline constexpr unsigned Up = 38;
inline constexpr unsigned Right = 39;
inline constexpr unsigned Down = 40;
inline constexpr unsigned Insert = 45;
inline constexpr unsigned Delete = 46;

/// The code of a letter or digit key ('A' to 'Z', '0' to '9'; lower case letters count as upper).
[[nodiscard]] constexpr unsigned of(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned>(c - 'a' + 'A') : static_cast<unsigned>(c);
}

inline constexpr unsigned A = of('A'), B = of('B'), C = of('C'), D = of('D'), E = of('E'), F = of('F'),
                          G = of('G'), H = of('H'), I = of('I'), J = of('J'), K = of('K'), L = of('L'),
                          M = of('M'), N = of('N'), O = of('O'), P = of('P'), Q = of('Q'), R = of('R'),
                          S = of('S'), T = of('T'), U = of('U'), V = of('V'), W = of('W'), X = of('X'),
                          Y = of('Y'), Z = of('Z');
inline constexpr unsigned Digit0 = of('0');

inline constexpr unsigned Numpad0 = 96;  ///< Numpad1..9 follow it
inline constexpr unsigned NumpadMultiply = 106;
inline constexpr unsigned NumpadAdd = 107;
inline constexpr unsigned NumpadSubtract = 109;
inline constexpr unsigned NumpadDecimal = 110;
inline constexpr unsigned NumpadDivide = 111;
inline constexpr unsigned F1 = 112;  ///< F2..F12 follow it

inline constexpr unsigned Semicolon = 186;
inline constexpr unsigned Equal = 187;
inline constexpr unsigned Comma = 188;
inline constexpr unsigned Minus = 189;
inline constexpr unsigned Period = 190;
inline constexpr unsigned Slash = 191;
inline constexpr unsigned Backquote = 192;
inline constexpr unsigned LeftBracket = 219;
inline constexpr unsigned Backslash = 220;
inline constexpr unsigned RightBracket = 221;
inline constexpr unsigned Quote = 222;

/// The device's Back key.
inline constexpr unsigned Back = 16777238;

}  // namespace Key
}  // namespace rt
