#!/usr/bin/env bash
# Makes the game's placeholder sounds with sox: short tones, sweeps and noise bursts for the
# effects, and short arpeggio loops for the music. 8-bit mono 22050 Hz WAV, a few KB each.
# Usage: scripts/make_sounds.sh [resource dir]   (writes <dir>/Sound/...; default resources/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/resources}/Sound
command -v sox >/dev/null || { echo "make_sounds: sox is not installed" >&2; exit 1; }
fmt=(-r 22050 -c 1 -b 8 -e unsigned-integer)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

effects=(
  Action_Arrow Action_Attendance_Stamp Action_Bomb Action_Card_Pick Action_Card_Result Action_Divide
  Action_Fire Action_Ghost Action_Hole Action_Mud Action_Multiple Action_RedStar Action_WebPoison Alert3
  Appear_Black Appear_BlackCloud Appear_Cookie Appear_Drop Appear_Fire Appear_Ghost Appear_Ice
  Appear_Monster Appear_Obstacle Appear_RedStar Appear_Socket Appear_Spiderweb Appear_Star Appear_Stone
  Appear_WaterBomb Break_Black Break_BlackCloud Break_Bonus_Unit Break_Cookie Break_Fire Break_Ghost
  Break_Ice Break_Mud Break_Multiple Break_Socket Break_Spiderweb Break_Stone ClearStamp Click Combine13
  Combine2 Combine6 Disappear_Obstacles Game_Start GemGacha_Animation GemGacha_Finish GemGacha_Repeat
  GemGacha_Single Hit_Monster Item_Bomb Item_Remix Item_Restore Item_Spray Item_Staff Item_StarBooster
  Item_StopObstacle Missile_Flying Missile_Start Move Move_Fail Move_Fast Popup2 Prologue Quest_Complete
  Quest_Failure Quest_Popup_Off Quest_Popup_On Receive_Message Reward Score Star1 Star2 Star3 StarCrack
  StarStamp TimeStage_Clock Timeout Unit_Collect_1 Unit_Collect_2 Unit_Use WaterBomb
)

# A pitch from the name, so that every effect sounds a little different.
pitch() { echo $(( 330 + $(printf '%s' "$1" | cksum | cut -d' ' -f1) % 660 )); }

mkdir -p "$out/Effect" "$out/BGM" "$out/Misc"
for name in "${effects[@]}"; do
  f=$(pitch "$name")
  case $name in
    Break_*|Action_Bomb|Item_Bomb|WaterBomb|StarCrack) synth=(synth 0.18 brownnoise) ;;
    Appear_*) synth=(synth 0.16 sine "$((f / 2))-$f") ;;
    Move*|Missile_*|Item_Spray) synth=(synth 0.12 sine "$f-$((f / 2))") ;;
    Action_*|Item_*) synth=(synth 0.14 square "$f") ;;
    *) synth=(synth 0.12 sine "$f") ;;
  esac
  sox -n "${fmt[@]}" "$out/Effect/$name.wav" "${synth[@]}" fade 0.005 -0 0.05 vol 0.5
done

# music: name, then the notes of one bar (Hz), each note 0.2 s
music() {
  local name=$1; shift
  local parts=()
  for note in "$@"; do
    sox -n "${fmt[@]}" "$tmp/${name//\//_}-${#parts[@]}.wav" synth 0.2 triangle "$note" fade 0.01 -0 0.04 vol 0.35
    parts+=("$tmp/${name//\//_}-${#parts[@]}.wav")
  done
  sox "${parts[@]}" "$out/$name.wav"
}
music BGM/BGM_Lobby 262 330 392 523 392 330 294 349
music BGM/BGM_Game 220 262 330 262 247 294 349 294
music BGM/Title 196 262 330 392 440 392 330 262
# jingles played as effects stay under half a second
sox -n "${fmt[@]}" "$out/BGM/Result_Success.wav" synth 0.12 sine 523 : synth 0.12 sine 659 : synth 0.2 sine 784 fade 0.005 -0 0.08 vol 0.5
sox -n "${fmt[@]}" "$out/BGM/Result_Failure.wav" synth 0.15 sine 392 : synth 0.25 sine 311 fade 0.005 -0 0.1 vol 0.5
sox -n "${fmt[@]}" "$out/Misc/CI.wav" synth 0.4 pluck 880 fade 0.005 -0 0.15 vol 0.5
# the voice's warnings when ten and five moves or seconds are left: as many quick chimes as the
# tens and fives, a rising pair for moves and a falling one for seconds
mkdir -p "$out/Voice"
voice() {
  local name=$1 chimes=$2 low=$3 high=$4 parts=()
  for ((i = 0; i < chimes; ++i)); do
    sox -n "${fmt[@]}" "$tmp/$name-$i.wav" synth 0.09 sine "$low" : synth 0.09 sine "$high" fade 0.005 -0 0.03 vol 0.5
    parts+=("$tmp/$name-$i.wav")
  done
  sox "${parts[@]}" "$out/Voice/$name.wav"
}
voice Turn_Warning_10 2 523 784
voice Turn_Warning_5 1 523 784
voice Time_Warning_10 2 784 523
voice Time_Warning_5 1 784 523
echo "make_sounds: wrote $(find "$out" -name '*.wav' | wc -l) clips under $out"
