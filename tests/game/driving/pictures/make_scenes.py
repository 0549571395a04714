#!/usr/bin/env python3
"""Writes the car-picture scenes beside this script: the shipped car prefab on a stretch of road
with traffic ahead and behind, the driving screen over it and the input component, so that the
same input script drives every shot. CarCabin<i> is the driver's view as played, CarDash<i> the
same without the driving information display (whose dial covers the cockpit's own needles),
CarOutside<i> a camera riding behind. Run it after changing the layout; car-pictures.sh renders
the scenes with the game."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
STATS = [  # top speed, acceleration, brake, boost of each car at upgrade level 0
    (120, 3, 5, 2.5), (130, 3.5, 6, 3), (135, 4, 8, 4), (140, 4.5, 8.5, 4.5)]


def backdrop(info=True):
    objects = [
        {"name": "GameContext", "components": [{"type": "GameContext"}]},
        {"name": "SoundManager", "components": [{"type": "SoundManager", "ResDir": "Sounds"}]},
        {"name": "RenderSettings", "components": [{"type": "RenderSettings", "settings": {
            "fog": True, "fogMode": "Linear", "fogColor": [0.72, 0.78, 0.86, 1],
            "fogStartDistance": 30, "fogEndDistance": 250}}]},
        {"name": "Sun", "rotation": [40, -35, 0],
         "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.1}]},
    ]
    for k in range(-1, 6):
        objects.append({"name": f"Road{k + 1}", "prefab": "Models/RoadSegment",
                        "position": [0, 0, 60 * k]})
        objects.append({"name": f"BarrierRight{k + 1}", "prefab": "Models/CrashBarrierRight",
                        "position": [9.8, -0.08, 60 * k]})
        objects.append({"name": f"BarrierLeft{k + 1}", "prefab": "Models/CrashBarrierLeft",
                        "position": [-9.8, -0.08, 60 * k]})
    # Traffic the car catches up with, and one close behind for the mirrors.
    for name, model, x, z in [("Ahead1", "CarAI1", 2, 60), ("Ahead2", "CarAI8", -2, 95),
                              ("Ahead3", "CarAI12", 6, 140), ("Behind", "CarAI3", -2, -12)]:
        objects.append({"name": name, "prefab": f"Models/{model}", "position": [x, 0, z]})
    objects.append({"name": "Canvas", "components": [
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}],
        "children": ([{"prefab": "UI/Screens/GameInfoView"}] if info else []) +
                    [{"prefab": "UI/Screens/GameView"}]})
    panel = "Canvas/GameView/Panel"
    objects.append({"name": "InputSystem", "components": [
        {"type": "InputSystem",
         "gControll": {"ref": f"{panel}/ControlsTilt"},
         "aControll": {"ref": f"{panel}/ControlsArrows"},
         "wControll": {"ref": f"{panel}/ControlsWheel"},
         "steeringWheel": {"ref": "InputSystem"}},
        {"type": "SteeringWheel",
         "UI_Element": {"ref": f"{panel}/ControlsWheel/SteeringWheel"}},
        {"type": "VehicleHorn"}]})
    return objects


def car(i, outside):
    top, acc, brake, fuel = STATS[i]
    entry = {"name": "Player", "prefab": f"CarOK{i}", "position": [-2, 0, 0],
             "components": [{"type": "LineCarControl", "MaxSpeed": top, "Acc": acc,
                             "Brake": brake, "Fuel": fuel}]}
    if outside:
        # A camera riding with the car, behind and to the right, above the driver's one.
        entry["children"] = [{"name": "OutsideCamera", "position": [3.6, 2.2, -6.5],
                              "rotation": [12, -24, 0],
                              "components": [{"type": "Camera", "fieldOfView": 50,
                                              "depth": 5, "farClipPlane": 1000}]}]
    return entry


for i in range(4):
    for outside, info, stem in [(False, True, "CarCabin"), (False, False, "CarDash"),
                                (True, True, "CarOutside")]:
        scene = {"objects": backdrop(info) + [car(i, outside)]}
        with open(os.path.join(HERE, f"{stem}{i}.json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
