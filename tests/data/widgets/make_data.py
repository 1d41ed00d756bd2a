#!/usr/bin/env python3
# Writes the small images and particle descriptions of the widget tests (run once, output kept).
import base64, gzip, struct, zlib

def png(w, h, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))

# Eleven 16 x 22 glyphs "0123456789:" in one row; glyph k has red = 20 * k.
open('digits.png', 'wb').write(png(176, 22, lambda x, y: (20 * (x // 16), 0, 0, 255)))
open('button.png', 'wb').write(png(60, 30, lambda x, y: (0, 200, 0, 255)))
open('button_on.png', 'wb').write(png(60, 30, lambda x, y: (0, 100, 0, 255)))
open('bar.png', 'wb').write(png(100, 10, lambda x, y: (0, 0, 255, 255)))
spark = png(8, 8, lambda x, y: (255, 255, 255, 255 if abs(x - 3.5) + abs(y - 3.5) < 4 else 0))
open('spark.png', 'wb').write(spark)

def plist(entries):
    body = []
    for k, v in entries:
        body.append('\t<key>%s</key>' % k)
        if isinstance(v, str):
            body.append('\t<string>%s</string>' % v)
        elif isinstance(v, int):
            body.append('\t<integer>%d</integer>' % v)
        else:
            body.append('\t<real>%r</real>' % v)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n<dict>\n' + '\n'.join(body) + '\n</dict>\n</plist>\n')

def burst(**over):
    d = dict(emitterType=0, maxParticles=10, duration=-1.0, particleLifespan=1.0,
             particleLifespanVariance=0.0, angle=90.0, angleVariance=0.0, speed=100.0,
             speedVariance=0.0, gravityx=0.0, gravityy=0.0, radialAcceleration=0.0,
             tangentialAcceleration=0.0, sourcePositionx=0.0, sourcePositiony=0.0,
             sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
             startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0, startColorAlpha=1.0,
             finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
             startParticleSize=8.0, startParticleSizeVariance=0.0, finishParticleSize=-1.0,
             rotationStart=0.0, rotationEnd=0.0, blendFuncSource=770, blendFuncDestination=1,
             textureFileName='embedded_spark.png',
             textureImageData=base64.b64encode(gzip.compress(spark, mtime=0)).decode())
    d.update(over)
    return plist([(k, v) for k, v in d.items() if v is not None])

open('burst.plist', 'w').write(burst())
open('burst_plain_data.plist', 'w').write(
    burst(textureFileName='plain_spark.png', textureImageData=base64.b64encode(spark).decode()))
open('burst_file.plist', 'w').write(burst(textureFileName='spark.png', textureImageData=None))
open('burst_once.plist', 'w').write(burst(duration=0.5, particleLifespan=0.25, maxParticles=5))
open('ring.plist', 'w').write(burst(emitterType=1, maxRadius=50.0, minRadius=0.0,
                                    rotatePerSecond=90.0, angle=0.0))
truncated = base64.b64encode(gzip.compress(spark, mtime=0)).decode()
open('bad_truncated_data.plist', 'w').write(
    burst(textureFileName='truncated_spark.png', textureImageData=truncated[:len(truncated) // 2]))
open('bad_huge.plist', 'w').write(burst(maxParticles=1000000000))
open('bad_no_particles.plist', 'w').write(burst(maxParticles=0))
