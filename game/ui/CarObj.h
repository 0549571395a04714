// CarObj: the garage's car place as a single-object view (the stand's spot for the model), with
// its presenter CarObjPresenter. Neither adds behaviour to the single-object bases; they give
// the place a presenter other code can reach as CarObjPresenter::Instance.
#pragma once

#include "game/ui/ObjMonoBase.h"
#include "game/ui/ObjPresenterMono.h"

class CarObjPresenter;

class CarObj : public ObjMono<CarObjPresenter> {};

class CarObjPresenter : public ObjPresenterMono<CarObjPresenter, CarObj> {};
