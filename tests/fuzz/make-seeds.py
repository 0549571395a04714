#!/usr/bin/env python3
"""Writes the harnesses' seed corpora (corpus/<harness>/): small valid inputs of each kind,
some made here, some copied from the shipped assets. Deterministic; run from tests/fuzz.
(corpus/image/two-colour*.jpg, a baseline and a progressive JPEG of 16 x 8 pixels, were written
once with libjpeg's encoder, which Python lacks.)"""
import base64, io, json, os, shutil, struct, wave, zlib

C = 'corpus'
ASSETS = '../../assets'


def put(harness, name, data):
    os.makedirs(f'{C}/{harness}', exist_ok=True)
    with open(f'{C}/{harness}/{name}', 'wb' if isinstance(data, bytes) else 'w') as f:
        f.write(data)


def copy(harness, asset):
    os.makedirs(f'{C}/{harness}', exist_ok=True)
    shutil.copy(f'{ASSETS}/{asset}', f'{C}/{harness}/{os.path.basename(asset)}')


def compact(d):
    return json.dumps(d, separators=(',', ':'))


def png(w, h, colour_type, row):
    raw = b''.join(b'\x00' + row for _ in range(h))

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, colour_type, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


# glTF: one triangle as text with a data URI, and as GLB with a binary chunk.
tri = struct.pack('<9f', 0, 0, 0, 1, 0, 0, 0, 1, 0) + struct.pack('<4H', 0, 1, 2, 0)
doc = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
       "nodes": [{"name": "Body", "translation": [2, 0, 0], "children": [1]}, {"name": "Tri", "mesh": 0}],
       "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
       "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
       "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                     {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
       "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                       {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
       "buffers": [{"byteLength": 44}]}
js = compact(doc).encode()
js += b' ' * ((4 - len(js) % 4) % 4)
put('gltf', 'triangle.glb', b'glTF' + struct.pack('<II', 2, 28 + len(js) + len(tri)) + struct.pack('<I', len(js))
    + b'JSON' + js + struct.pack('<I', len(tri)) + b'BIN\x00' + tri)
doc["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64.b64encode(tri).decode()
put('gltf', 'triangle.gltf', compact(doc))


def embedded_model(asset):
    """A shipped model with its buffer file folded in as a data URI: a harness reads one input."""
    with open(f'{ASSETS}/{asset}') as f:
        model = json.load(f)
    for buf in model.get('buffers', []):
        if 'uri' in buf and not buf['uri'].startswith('data:'):
            with open(os.path.join(os.path.dirname(f'{ASSETS}/{asset}'), buf['uri']), 'rb') as b:
                buf['uri'] = 'data:application/octet-stream;base64,' + base64.b64encode(b.read()).decode()
    return compact(model)


put('gltf', 'ShowroomBackdrop.gltf', embedded_model('Resources/Models/ShowroomBackdrop.gltf'))

# Images: RGBA and grey PNGs, and a shipped one.
put('image', 'rgba-3x2.png', png(3, 2, 6, bytes([255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0])))
put('image', 'grey-4x4.png', png(4, 4, 0, bytes([0, 85, 170, 255])))
copy('image', 'Resources/Sdk/LoadingPanel.png')

# Scenes and prefabs with components of several engine layers.
scene = {"objects": [
    {"name": "Camera", "position": [0, 1, -10], "components": [{"type": "Camera"}]},
    {"name": "Box", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}],
     "children": [{"name": "Child", "tag": "Player", "layer": 3, "active": False}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "hi"}]}]}]}
put('scene', 'small.json', compact(scene))
put('prefab', 'small.prefab', compact(scene["objects"][1]))
copy('prefab', 'Resources/Road/LaneDash.prefab')

copy('material', 'Resources/Materials/Asphalt.mat.json')
put('material', 'paint.mat.json', compact({"shader": "Standard", "colors": {"_Color": "#FF0000"},
                                           "floats": {"_Shininess": 12},
                                           "textures": {"_MainTex": {"path": "Textures/none", "scale": [4, 2]}}}))
copy('key_bindings', 'Input/KeyBindings.json')

for name, channels, width in (('mono8.wav', 1, 1), ('stereo16.wav', 2, 2)):
    b = io.BytesIO()
    w = wave.open(b, 'wb')
    w.setnchannels(channels)
    w.setsampwidth(width)
    w.setframerate(8000)
    w.writeframes(bytes((i * 7) % 256 for i in range(64 * channels * width)))
    w.close()
    put('wav', name, b.getvalue())

put('remote_config_reply', 'values.json', '{"Key":"v1","n":3,"nested":{"a":"b"},"Banner":"on"}')
put('remote_config_store', 'remoteconfig.json',
    compact({"active": {"Key": "v"}, "fetchTime": 1766600000000, "lastAttempt": 1766600000000, "throttledUntil": 0}))
copy('cloud_settings', 'StreamingAssets/services.json')
put('cloud_settings', 'every-setting.json', compact({"cloud": {
    "enabled": True, "remoteConfigUrl": "http://127.0.0.1:1/config", "collectorUrl": "https://127.0.0.1:1/c",
    "apiKey": "k", "minimumFetchIntervalSeconds": 60, "throttleSeconds": 3600, "connectTimeoutMs": 1000,
    "requestTimeoutMs": 2000, "batchSize": 10, "flushIntervalMs": 100, "retryInitialMs": 10,
    "retryMaxMs": 1000, "queueRotateBytes": 4096}}))
copy('adnet_config', 'StreamingAssets/adnetwork.json')
copy('app_config', 'StreamingAssets/appConfig.json')
put('event_queue', 'events.jsonl',
    '12 00000000deadbeef\n{"id":"a-1","name":"InitSDK","time":1,"session":1}\n'
    '{"id":"a-2","name":"AD_Banner","time":2,"session":1}\n{"id":"a-3","na')
put('input_script', 'run.jsonl',
    '# a recorded run\n{"t": 0.5, "type": "tap", "button": "btnPlay"}\n'
    '{"t": 1, "type": "touchDown", "id": 1, "x": 10, "y": 20}\n{"t": 1.1, "type": "touchMove", "id": 1, "x": 0.5, "y": 0.5}\n'
    '{"t": 1.2, "type": "touchUp", "id": 1}\n{"t": 1.5, "type": "keyDown", "key": "W"}\n'
    '{"t": 2.0, "type": "keyUp", "key": "W"}\n{"t": 3, "type": "tilt", "x": 0.1, "y": -0.2, "z": -1}\n')

# The preference store: a small SQLite file of the store's own layout.
os.makedirs(f'{C}/pref_file', exist_ok=True)
db_path = f'{C}/pref_file/playerprefs.db'
if os.path.exists(db_path):
    os.remove(db_path)
import sqlite3
db = sqlite3.connect(db_path)
db.execute('PRAGMA application_id=%d' % 0x4C525046)
db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)')
db.executemany('INSERT INTO prefs VALUES(?,?,?)', [('coins', 0, 120), ('volume', 1, 0.5), ('name', 2, 'Lane')])
db.commit()
db.execute('VACUUM')
db.close()
