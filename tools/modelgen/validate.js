// Runs the Khronos glTF validator over the files named on the command line and prints one
// line per file plus every error and warning. Exit code 1 if any file has an error.
//   NODE_PATH=<folder with node_modules> node validate.js FILE...
'use strict';

const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

function beside(file, uri) {
    const name = decodeURIComponent(uri);
    if (name === '' || name === '.' || name === '..' || /[\\/:]/.test(name)) {
        return Promise.reject(new Error('external resource outside the model\'s folder: ' + uri));
    }
    return Promise.resolve(new Uint8Array(fs.readFileSync(path.join(path.dirname(file), name))));
}

async function validate(file) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const report = await validator.validateBytes(bytes, {
        uri: path.basename(file),
        maxIssues: 200,
        // A model's buffer is the file of its name beside it; anything else it names (another
        // folder, a URL) is an error, as it is for the game's loader.
        externalResourceFunction: (uri) => beside(file, uri),
    });
    const issues = report.issues;
    const info = report.info || {};
    console.log(`${path.basename(file)}: ${issues.numErrors} errors, ${issues.numWarnings} warnings, ` +
                `${issues.numInfos} infos, ${issues.numHints} hints; ` +
                `${info.totalVertexCount || 0} vertices, ${info.totalTriangleCount || 0} triangles`);
    for (const m of issues.messages) {
        if (m.severity <= 1) {
            const kind = m.severity === 0 ? 'error' : 'warning';
            console.log(`  ${kind} ${m.code} at ${m.pointer || '-'}: ${m.message}`);
        }
    }
    return issues.numErrors;
}

(async () => {
    let errors = 0;
    for (const file of process.argv.slice(2)) {
        try {
            errors += await validate(file);
        } catch (e) {
            console.log(`${path.basename(file)}: cannot validate: ${e.message}`);
            errors += 1;
        }
    }
    process.exit(errors > 0 ? 1 : 0);
})();
